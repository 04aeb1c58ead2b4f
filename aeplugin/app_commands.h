#pragma once
// The actions of commands 1 and 5.

// Starts the application from its registered path; does not wait for it.
void LaunchApp();
// Command 1: brings the application forward when it runs, else starts it.
void SwitchToOrLaunchApp();
// Command 5: applies the transformations of a project file chosen in the source dialog.
void OnReadTransformationsFromFile();
