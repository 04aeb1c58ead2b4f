#pragma once
// Project files as a file kind of the host's own import dialog: a .twp file chosen there
// becomes a composition.

// Registers the flavor "Tarnwick Project" with its file kind, extension and callbacks.
void RegisterImportFlavor();
