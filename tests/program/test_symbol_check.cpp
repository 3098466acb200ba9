// The symbol rule of "Check program": each input and output symbol names exactly one module
// variable, compared exactly; faults in list order, inputs first, each told in its own words.
#include <gtest/gtest.h>

#include <QMap>

#include "core/program/symbolcheck.h"

using vireloom::SymbolCheck;
using Fault = SymbolCheck::Fault;
using Kind = Fault::Kind;

TEST(SymbolCheck, EverySymbolMustNameExactlyOneModuleVariable)
{
    // The controller's module variables: AirTemp once, Fan on two points, Heater once.
    const QMap<QString, int> points = {{QStringLiteral("AirTemp"), 1}, {QStringLiteral("Fan"), 2},
                                       {QStringLiteral("Heater"), 1}};
    const auto definitions = [&points](const QString& name) { return points.value(name, 0); };
    const struct {
        const char* what;
        QStringList inputs;
        QStringList outputs;
        std::vector<Fault> faults;
    } rows[] = {
        {"all defined once", {QStringLiteral("AirTemp")}, {QStringLiteral("Heater")}, {}},
        {"a doubled symbol", {}, {QStringLiteral("Fan")}, {{Kind::MultiplyDefined, QStringLiteral("Fan")}}},
        {"a case difference is no definition", {QStringLiteral("airtemp")}, {},
         {{Kind::Undefined, QStringLiteral("airtemp")}}},
        {"inputs first, each fault on its own",
         {QStringLiteral("Rain"), QStringLiteral("AirTemp")},
         {QStringLiteral("Fan"), QStringLiteral("Mist")},
         {{Kind::Undefined, QStringLiteral("Rain")},
          {Kind::MultiplyDefined, QStringLiteral("Fan")},
          {Kind::Undefined, QStringLiteral("Mist")}}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SymbolCheck::Faults(row.inputs, row.outputs, definitions), row.faults) << row.what;

    EXPECT_EQ(SymbolCheck::Message({Kind::Undefined, QStringLiteral("Rain")}).toStdString(),
              "Symbol \"Rain\" is not defined in any of the modules.");
    EXPECT_EQ(SymbolCheck::Message({Kind::MultiplyDefined, QStringLiteral("Fan")}).toStdString(),
              "Multiple definitions of the symbol \"Fan\" are found.");
}
