#pragma once
// One QCoreApplication for a whole GoogleTest run: queued deliveries and the exchanges'
// user-interface waits need an event loop on the test's own thread.

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace vireloom::test {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { m_app = std::make_unique<QCoreApplication>(m_argc, m_argv); }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "vireloom-test";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QCoreApplication> m_app;
};

} // namespace vireloom::test
