#pragma once
// The factory through which properties make their controls: the widget framework's, installed
// by the application, or a test's fake.
#include "model/types/property_control_factory.h"

// Installs the factory (null removes it) and gives the one it replaces.
PropertyControlFactory* SetPropertyControlFactory(PropertyControlFactory* factory);
// The installed factory. Throws std::logic_error when none is installed.
PropertyControlFactory& InstalledControlFactory();
