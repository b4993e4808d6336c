/*
 * Keeps the one open list in a static pointer, set by the constructor and cleared by the
 * destructor.
 */
#include "engine/assets/ProblemList.h"

#include <cassert>

namespace engine {

namespace {
ProblemList* s_Open = nullptr;
} // namespace

ProblemList::ProblemList() {
    assert(s_Open == nullptr && "ProblemList: only one list may be open at a time");
    s_Open = this;
}

ProblemList::~ProblemList() {
    s_Open = nullptr;
}

void ProblemList::Add(const std::string& _Problem) {
    // The set only detects repeats; the vector keeps the order of first noting.
    if (m_Seen.insert(_Problem).second) {
        m_Problems.push_back(_Problem);
    }
}

ProblemList* ProblemList::GetOpen() {
    return s_Open;
}

} // namespace engine
