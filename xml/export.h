#pragma once

// The library is built with hidden visibility; only what carries this mark crosses its boundary.
#define XMLWEAVE_API __attribute__((visibility("default")))
