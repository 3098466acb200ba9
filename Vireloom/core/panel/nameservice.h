#pragma once

#include <QString>
#include <QStringList>

namespace vireloom {

/// \brief The synchronous name queries of the graph set-up and the code-wizard template.
///
/// Answered on the user-interface thread; an entry that matches no controller answers an empty list.
class NameService {
public:
    virtual ~NameService() = default;
    /// The entries of all controllers ("name (address)").
    virtual void OnGetControllerNames(QStringList& names) = 0;
    /// The input variable names of the controller with that entry.
    virtual void OnGetInputNames(const QString& controllerEntry, QStringList& names) = 0;
    /// The output variable names of the controller with that entry.
    virtual void OnGetOutputNames(const QString& controllerEntry, QStringList& names) = 0;
    /// The logged-variable names of the controller with that entry.
    virtual void OnGetLoggedNames(const QString& controllerEntry, QStringList& names) = 0;
};

} // namespace vireloom
