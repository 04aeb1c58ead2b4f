#include "app/file_open_message.h"

#include "core/exception.h"

// The project commands that open files are not part of this build yet.
void FileOpenMessage::Execute() { throw xtd::exception("opening \"" + path_ + "\" is not available in this build"); }
