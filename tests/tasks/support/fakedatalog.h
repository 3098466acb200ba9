#pragma once

#include "core/tasks/datalogpathsource.h"

namespace vireloom::test {

/// The data logger's file names, set by the test.
class FakeDataLog : public DataLogPathSource {
public:
    QString current;
    QString today;
    int takeCalls = 0;

    QString currentDataLogFile() const override { return current; }
    QString takeDataLogFileName() override
    {
        ++takeCalls;
        current = today;
        return today;
    }
};

} // namespace vireloom::test
