/*
 * Joins the segments pushed by readers into a field path and puts the file and object path before
 * it.
 */
#include "engine/assets/LoadError.h"

namespace engine {

std::string ReadContext::FieldPath() const {
    std::string path;
    for (const std::string& segment : m_Fields) {
        // An index takes no dot: "m_Variants", "[0]", "m_Colors" become "m_Variants[0].m_Colors".
        if (!path.empty() && !segment.empty() && segment.front() != '[') {
            path += '.';
        }
        path += segment;
    }
    return path;
}

std::string ReadContext::Where() const {
    std::string where = m_File;
    if (!m_ObjectPath.empty()) {
        where += ": " + m_ObjectPath;
    }
    const std::string fields = FieldPath();
    if (!fields.empty()) {
        where += ": " + fields;
    }
    return where;
}

} // namespace engine
