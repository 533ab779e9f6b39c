#include "CJxSelectionSet.h"
#include <atomic>

namespace {
std::atomic<std::uint64_t> g_nextSerial{1};
}

CJxSelectionSet::CJxSelectionSet() : m_serial(g_nextSerial++) {}
