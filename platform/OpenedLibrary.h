#pragma once

#include <QLibrary>
#include <QString>

namespace platform {

// A shared library opened by its file's name when first needed rather than linked, so the
// window comes up without mapping it. Kept open until the process ends: what its functions
// made may outlive whoever opened it.
class OpenedLibrary {
public:
    explicit OpenedLibrary(const QString& fileName) : m_library(fileName) { m_library.load(); }

    // Sets function to the library's symbol of that name; false, and null, where the
    // library did not open or has no such symbol.
    template <typename Function> bool Resolve(Function& function, const char* symbol) {
        function =
            m_library.isLoaded() ? reinterpret_cast<Function>(m_library.resolve(symbol)) : nullptr;
        return function != nullptr;
    }

    // Why it did not open, or why the last symbol asked for was not there.
    QString Problem() const { return m_library.errorString(); }

private:
    QLibrary m_library;
};

} // namespace platform
