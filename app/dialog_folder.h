#pragma once
// Where the program's file dialogs open: beside the work at hand, not in the working folder.
#include <string>

class CompositionDocument;

// The project file's folder; without one, the footage's; empty (the working folder) without
// either.
std::string DialogFolder(const CompositionDocument* document);
