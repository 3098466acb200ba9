#pragma once
// The symbol half of "Check program": every I/O symbol of a program must name exactly one
// module variable of its controller, compared exactly, over all the controller's modules as the
// records last read them.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vireloom {

class Moorwarden;

class SymbolCheck {
public:
    struct Fault {
        enum class Kind { Undefined, MultiplyDefined };
        Kind kind;
        QString symbol;
        bool operator==(const Fault&) const = default;
    };

    /// \brief The faults of the symbols of \a inputs, then of \a outputs, in list order, where
    /// \a definitions counts the module variables of one name.
    static std::vector<Fault> Faults(const QStringList& inputs, const QStringList& outputs,
                                     const std::function<int(const QString&)>& definitions);
    /// \brief The text the user is shown for a fault.
    static QString Message(const Fault& fault);

    explicit SymbolCheck(Moorwarden& network);

    /// \brief The faults against the controller \a name at \a addressText as its record was last
    /// read. A record missing is added; one missing or never read is refreshed with every
    /// controller (on this thread). Nothing when the controller has still not been heard from.
    std::optional<std::vector<Fault>> Run(const std::string& name, const std::string& addressText,
                                          const QStringList& inputs, const QStringList& outputs);

private:
    int FindOrAddController(const std::string& name, const std::string& addressText);

    Moorwarden& m_network;
};

} // namespace vireloom
