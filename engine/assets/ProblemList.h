// Content problems gathered in full rather than stopping at the first: while a ProblemList is open, the
// readers note a failed field, component, object, record or scene in it and go on with the next one, so
// that one check of the content names every problem at once (crepe --check-content).
#pragma once

#include "engine/assets/LoadError.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class ProblemList {
public:
    // Opens the list: loads inside its lifetime note their problems here. One list at a time.
    ProblemList();
    ~ProblemList();
    ProblemList(const ProblemList&) = delete;
    ProblemList& operator=(const ProblemList&) = delete;

    // A problem is noted once, however many places lead to it (a broken template used by ten scenes).
    void Add(const std::string& _Problem);
    [[nodiscard]] const std::vector<std::string>& GetProblems() const { return m_Problems; }
    [[nodiscard]] bool IsEmpty() const { return m_Problems.empty(); }

    // The open list, or null outside a full check.
    [[nodiscard]] static ProblemList* GetOpen();

    // Runs _Step. Within an open list a LoadError it throws is noted and the step counts as failed
    // (false); outside one the error goes on to the caller, as loading always does.
    template <class F> static bool Guard(F&& _Step) {
        ProblemList* open = GetOpen();
        if (open == nullptr) {
            std::forward<F>(_Step)();
            return true;
        }
        try {
            std::forward<F>(_Step)();
            return true;
        } catch (const LoadError& e) {
            open->Add(e.what());
            return false;
        }
    }

private:
    std::vector<std::string> m_Problems;
    std::set<std::string> m_Seen;
};

} // namespace engine
