#pragma once
// The two pipes between the application and the plug-in.

// Served by the application for the plug-in.
inline const char* const kApplicationPipe = "\\\\.\\pipe\\TWApp";
// Served by the plug-in inside After Effects for the application.
inline const char* const kPluginPipe = "\\\\.\\pipe\\TWPlugin";
