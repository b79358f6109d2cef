// Precompiled header of the GTK side: the core's headers and gtkmm.
#pragma once
#include "platform/CorePch.hpp"

#include <gtkmm.h>
