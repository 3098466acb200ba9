/*
 * Adapts the network manager to the ControllerDirectory interface: calls are passed on to the
 * manager, and names come back as Qt strings.
 */
#pragma once

#include "controllerdirectory.h"

namespace vireloom {

class Moorwarden;

/// \brief The Control Panel's view of the network manager's records.
class MoorwardenDirectory : public ControllerDirectory {
public:
    explicit MoorwardenDirectory(Moorwarden& manager);

    void LoadFromList() override;
    void SaveToList() override;
    int count() const override;
    QString entry(int index) const override;
    int FindEntry(const QString& entry) const override;
    QStringList inputNames(int index) const override;
    QStringList outputNames(int index) const override;
    QStringList loggedNames(int index) const override;

private:
    // Held by reference and not owned: the manager must outlive this object.
    Moorwarden& m_manager;
};

} // namespace vireloom
