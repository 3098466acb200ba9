#pragma once

#include "core/tasks/networkstatussource.h"

#include <QStringList>

namespace vireloom::test {

/// Controllers as fixed status lines; counts how often the lines (and their alarm reads) were built.
class FakeNetworkStatus : public NetworkStatusSource {
public:
    QStringList plainLines;
    QStringList htmlLines;
    int controllers = 0;
    int alarmed = 0;
    int formatCalls = 0;

    int controllerCount() const override { return controllers; }
    int alarmedControllerCount() const override { return alarmed; }
    int formatStatus(QString& text, int style) override
    {
        ++formatCalls;
        text += (style == HtmlStyle ? htmlLines : plainLines).join(QString());
        return controllers;
    }
    QString statusText() override
    {
        QString text;
        formatStatus(text, PlainStyle);
        return alarmed > 0 ? QStringLiteral("*** ALARM ***\r\n") + text : text;
    }
};

} // namespace vireloom::test
