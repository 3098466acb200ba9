/*
 * Stands in for the application where settings are read, stored and acted on: a test presets the
 * settings and the e-mail answer, runs the code, then checks the counters. Assigning to settings
 * directly leaves stores unchanged; only setPcTaskSettings counts.
 */
#pragma once

#include "core/pcsettings/pctaskcontrol.h"

namespace vireloom::test {

/// The application's settings in memory, and a count of the immediate requests.
class FakePcTaskControl : public PcTaskControl {
public:
    PcTaskSettings settings;
    int stores = 0;
    int emailRequests = 0;
    int publishRequests = 0;
    int emailResult = 1;
    QString emailError;

    PcTaskSettings pcTaskSettings() const override { return settings; }
    void setPcTaskSettings(const PcTaskSettings& value) override
    {
        settings = value;
        ++stores;
    }
    int requestEmailNow(QString& error) override
    {
        ++emailRequests;
        // Overwrites the caller's text even when emailError is empty.
        error = emailError;
        return emailResult;
    }
    int requestPublishNow(QString&) override
    {
        ++publishRequests;
        return 1;
    }
};

} // namespace vireloom::test
