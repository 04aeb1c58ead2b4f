#pragma once
// A saved project's XML as the program opens it and the plug-in imports it.
#include <string>

#include "xml/weave.h"

// Reads the file at `path` into `file`. Something other than a regular file (a pipe, whose read
// would wait for a writer for ever, a device, a folder) is refused before it is opened, and so
// is an XML file whose root element is not a project's; both messages name the file.
void ReadProjectDocument(xml::weave& file, const std::string& path);
