/*
 * Adapts the manager's records to the interface the report works with; it keeps only a reference,
 * so the manager must outlive it.
 */
#pragma once

#include "reportnetwork.h"

namespace vireloom {

// Forward declarations are enough for references and spare users of this header the records'
// headers.
class Controller;
class IoModule;
class Moorwarden;

/// The system report's view of the network manager's records.
class MoorwardenReportNetwork : public ReportNetwork {
public:
    explicit MoorwardenReportNetwork(Moorwarden& network);

    void refreshAll() override;
    int controllerCount() const override;
    bool grantReadAccess(int index) override;
    ReportController describeController(int index) override;
    QString pcAddressText() override;

private:
    static ReportModule describeModule(const IoModule& module);
    static QString programText(Controller& controller);

    Moorwarden& m_network;
};

} // namespace vireloom
