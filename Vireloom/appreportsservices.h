/*
 * Connects the reports window's service interface to the application and a prompt object. Both are
 * held by reference and not owned, so they must outlive this object.
 */
#pragma once

#include "reports/reportsservices.h"

namespace vireloom {

class ManagerApp;
class TaskPrompts;

/// The reports window's view of the application.
class AppReportsServices : public ReportsServices {
public:
    AppReportsServices(ManagerApp& app, TaskPrompts& prompts);

    QString pcAddressText() override;
    bool eventLogPath(QWidget* parent, QString& path) override;
    QString todaysDataLogFileName() const override;
    void generateReport(QWidget* parent, const QString& path) override;

private:
    ManagerApp& m_app;
    TaskPrompts& m_prompts;
};

} // namespace vireloom
