// Precompiled header of the headless core and the tests: the standard library, JSON, signals
// and the C libraries under the text engine. Only what many files include belongs here.
#pragma once
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include <sigc++/signal.h>
#include <nlohmann/json.hpp>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <glib.h>
#include <hb.h>
#include <pango/pangocairo.h>
#include <unicode/unistr.h>

// The JSON coding of optional values must be seen before any file codes one.
#include "platform/Json.hpp"
