// The rows a module draws in the Remote I/O list, over a real QTreeWidget.
#include "moduletype1.h"
#include "moduletype2.h"
#include "moduletype3.h"
#include "moduletype4.h"
#include "moduletype5.h"
#include "moduletype6.h"
#include "moduletype7.h"
#include "remoteiorows.h"
#include "VireloomUdp.h"

#include <QTest>
#include <QTreeWidget>

namespace vireloom {
namespace {

// The order matters: pointTexts finds type n at index n - 1.
const ModuleType* const kTypes[] = {&kModuleType1, &kModuleType2, &kModuleType3, &kModuleType4,
                                    &kModuleType5, &kModuleType6, &kModuleType7};

// Just the name and the revision are set. The other fields keep their defaults, which stand for a
// module with full connection quality.
ModuleSnapshot moduleNamed(const std::string& name, int revision = 3)
{
    ModuleSnapshot module;
    module.name = name;
    module.revision = revision;
    return module;
}

// The row must exist, because topLevelItem returns null for an index outside the list.
QString cell(const QTreeWidget& list, int row, int column)
{
    return list.topLevelItem(row)->text(column);
}

// Expected texts are built with the library's own conversion, so the tests check where a value
// appears and what surrounds it, without fixing the number format.
std::string valueText(int value)
{
    std::string text;
    Udp_GetValueStr(text, value);
    return text;
}

}  // namespace

// Each test builds its own list widget and passes it to RemoteIoRows::update with a snapshot and
// the module's place, counted from 0. The results are judged from the cell texts and from the
// returned row, which is the one after the module's block.
class TestRemoteIoRows : public QObject {
    Q_OBJECT

private slots:
    void everyTypeDrawsItsRowsInOrder();
    void blocksAreSeparatedAndFoundIgnoringCase();
    void connectionText_data();
    void connectionText();
    void pointTexts_data();
    void pointTexts();
    void renamedModuleKeepsItsBlock();
    void modulesOfOneNameKeepABlockEach();
    void anotherKindAtTheSamePlaceGetsRowsOfItsKind();
};

void TestRemoteIoRows::everyTypeDrawsItsRowsInOrder()
{
    for (const ModuleType* type : kTypes) {
        QTreeWidget list;
        list.setColumnCount(5);
        // The revision must be the same as the one given to pointExists below, since it decides
        // which points have a row.
        ModuleSnapshot module = moduleNamed("Unit", 2);
        // Giving each point its own variable name shows that the names follow their points through
        // rowOrder and are not just listed in sequence.
        for (int point = 0; point < 16; ++point)
            module.variableNames[static_cast<std::size_t>(point)] = "v" + std::to_string(point);
        const int next = RemoteIoRows::update(*type, module, 0, list);
        QStringList labels;
        QStringList variables;
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            labels << cell(list, row, RemoteIoRows::IoColumn);
            variables << cell(list, row, RemoteIoRows::VariableColumn);
        }
        // The beeper comes first for each type and is not looked up in rowOrder, so it is put in
        // before the loop.
        QStringList expectedLabels{QStringLiteral("Beeper")};
        QStringList expectedVariables{QStringLiteral("v0")};
        for (int point : type->rowOrder)
            if (type->pointExists(point, 2)) {
                // The length is passed along with the pointer, so the label does not need a
                // closing zero.
                expectedLabels << QString::fromLatin1(type->points[point].rowLabel.data(),
                                                      static_cast<qsizetype>(type->points[point].rowLabel.size()));
                expectedVariables << QStringLiteral("v%1").arg(point);
            }
        QCOMPARE(labels, expectedLabels);
        QCOMPARE(variables, expectedVariables);
        // The list was empty before, so the row after the block equals the number of rows.
        QCOMPARE(next, list.topLevelItemCount());
        QCOMPARE(cell(list, 0, RemoteIoRows::ModuleColumn), QStringLiteral("Unit"));
    }
}

void TestRemoteIoRows::blocksAreSeparatedAndFoundIgnoringCase()
{
    QTreeWidget list;
    list.setColumnCount(5);
    // A type 7 block has nine rows: the beeper and eight inputs. The second block adds a separator
    // and nine more, 9 + 1 + 9 = 19.
    QCOMPARE(RemoteIoRows::update(kModuleType7, moduleNamed("Doors"), 0, list), 9);
    QCOMPARE(RemoteIoRows::update(kModuleType7, moduleNamed("Gates"), 1, list), 19);
    QCOMPARE(list.topLevelItemCount(), 19);
    // The first block takes rows 0 to 8, so the separator is row 9. Its module cell holds a single
    // blank, and the second block begins at row 10.
    QCOMPARE(cell(list, 9, RemoteIoRows::ModuleColumn), QStringLiteral(" "));
    QCOMPARE(cell(list, 10, RemoteIoRows::ModuleColumn), QStringLiteral("Gates"));

    // The same module again, named in other letters: its block is rewritten, no new one is made.
    QCOMPARE(RemoteIoRows::update(kModuleType7, moduleNamed("GATES"), 1, list), 19);
    QCOMPARE(list.topLevelItemCount(), 19);
}

void TestRemoteIoRows::connectionText_data()
{
    QTest::addColumn<int>("misses");
    QTest::addColumn<double>("quality");
    QTest::addColumn<QString>("expected");
    // From three misses on, the count replaces the percentage, and the quality of 0.5 is not
    // shown.
    QTest::newRow("three misses") << 3 << 0.5 << QStringLiteral("node 2 (missed = 3)");
    // Two misses still give a percentage. 0.874 is 87.4 percent and goes down to 87, while 0.875
    // in the next row is 87.5 and goes up to 88.
    QTest::newRow("rounded down") << 2 << 0.874 << QStringLiteral("node 2 (connection = 87%)");
    QTest::newRow("rounded up") << 2 << 0.875 << QStringLiteral("node 2 (connection = 88%)");
    QTest::newRow("full") << 0 << 1.0 << QStringLiteral("node 2 (connection = 100%)");
}

void TestRemoteIoRows::connectionText()
{
    QFETCH(int, misses);
    QFETCH(double, quality);
    QFETCH(QString, expected);
    QTreeWidget list;
    list.setColumnCount(5);
    ModuleSnapshot module = moduleNamed("Second");
    module.misses = misses;
    module.connectionQuality = quality;
    // Place 1 is shown as node 2. As the list is still empty, the block begins at row 0 and gets
    // no separator before it.
    RemoteIoRows::update(kModuleType7, module, 1, list);
    QCOMPARE(cell(list, 0, RemoteIoRows::RemarksColumn), expected);
}

void TestRemoteIoRows::pointTexts_data()
{
    QTest::addColumn<int>("typeNumber");
    QTest::addColumn<int>("point");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("remarks");
    const auto text = [](int value) { return QString::fromStdString(valueText(value)); };
    // Type 5 points: 1 temperature, 3 humidity, 4 analog, 5 soil; type 7: 1 digital input; type 4: 1 output.
    QTest::newRow("beeper on, not used") << 7 << 0 << 0 << 1 << QStringLiteral("On") << QString();
    QTest::newRow("temperature Celsius") << 5 << 1 << 0x01 << 21 << text(21) << QStringLiteral("Celsius");
    // Bit 2 selects the unit shown for a temperature. The value itself is not converted.
    QTest::newRow("temperature Fahrenheit") << 5 << 1 << 0x05 << 70 << text(70) << QStringLiteral("Fahrenheit");
    // Bit 0 is clear, so the unit in bit 2 and the value of 70 are both ignored.
    QTest::newRow("temperature unused") << 5 << 1 << 0x04 << 70 << QString() << QStringLiteral("not used");
    QTest::newRow("humidity") << 5 << 3 << 0x01 << 55 << text(55) << QStringLiteral("percent");
    // The upper four bits are set as well and must not change the text.
    QTest::newRow("analog") << 5 << 4 << 0xF1 << 9 << text(9) << QStringLiteral("percent");
    QTest::newRow("input off") << 7 << 1 << 0x01 << 0 << QStringLiteral("Off (") + text(0) + QStringLiteral(")") << QString();
    // Active low turns the word around but not the number: value 0 reads On, with 0 still in the
    // brackets.
    QTest::newRow("input off, active low") << 7 << 1 << 0x05 << 0 << QStringLiteral("On (") + text(0) + QStringLiteral(")")
                                           << QStringLiteral("active low");
    QTest::newRow("input on, active low") << 7 << 1 << 0x05 << 1 << QStringLiteral("Off (") + text(1) + QStringLiteral(")")
                                          << QStringLiteral("active low");
    // Without active low a value other than 0 reads On, and this one is no exception.
    QTest::newRow("input error") << 7 << 1 << 0x01 << 32768 << QStringLiteral("On (") + text(32768) + QStringLiteral(")") << QString();
    QTest::newRow("output unused") << 4 << 1 << 0x02 << 1 << QString() << QStringLiteral("not used");
    // An output also counts as on for -1, not just for 1.
    QTest::newRow("output on") << 4 << 1 << 0x01 << -1 << QStringLiteral("On")
                               << QStringLiteral("double click to change");
    QTest::newRow("output off") << 4 << 1 << 0x03 << 0 << QStringLiteral("Off")
                                << QStringLiteral("double click to change");
    // For soil, bit 1 selects raw values, and then the range test of the rows below does not
    // apply.
    QTest::newRow("soil raw") << 5 << 5 << 0x03 << 3000 << text(3000)
                              << QStringLiteral("raw conversion values [0..4095]");
    // Both ends of the calibrated range belong to it, so 10 is accepted, while 11 and -1 ask for
    // calibration.
    QTest::newRow("soil in range") << 5 << 5 << 0x01 << 10 << text(10) << QStringLiteral("[0..10]");
    QTest::newRow("soil above range") << 5 << 5 << 0x01 << 11 << text(11) << QStringLiteral("needs calibration");
    QTest::newRow("soil below range") << 5 << 5 << 0x01 << -1 << text(-1) << QStringLiteral("needs calibration");
    QTest::newRow("soil error") << 5 << 5 << 0x01 << 32768 << text(32768) << QStringLiteral("needs calibration");
}

void TestRemoteIoRows::pointTexts()
{
    QFETCH(int, typeNumber);
    QFETCH(int, point);
    QFETCH(int, flags);
    QFETCH(int, value);
    QFETCH(QString, data);
    QFETCH(QString, remarks);
    const ModuleType& type = *kTypes[typeNumber - 1];
    ModuleSnapshot module = moduleNamed("M");
    module.configuration[static_cast<std::size_t>(point)] = static_cast<std::uint8_t>(flags);
    module.values[static_cast<std::size_t>(point)] = value;
    QTreeWidget list;
    list.setColumnCount(5);
    RemoteIoRows::update(type, module, 0, list);
    int row = 0;
    // The row is found by its label because rowOrder may differ from the numbering of the points.
    // The beeper is at row 0 and needs no search.
    while (point != 0 && cell(list, row, RemoteIoRows::IoColumn).toStdString() != type.points[point].rowLabel)
        ++row;
    QCOMPARE(cell(list, row, RemoteIoRows::DataColumn), data);
    // In row 0 the remarks cell holds the text about the connection, so the beeper has no remark
    // of its own to compare.
    if (point != 0)
        QCOMPARE(cell(list, row, RemoteIoRows::RemarksColumn), remarks);

    // Once the point is used and its value changes, the next refresh shows it.
    module.configuration[static_cast<std::size_t>(point)] |= 0x01;
    module.values[static_cast<std::size_t>(point)] = 0;
    // The second update works on the same list, so row still points at the same point.
    RemoteIoRows::update(type, module, 0, list);
    QVERIFY(!cell(list, row, RemoteIoRows::RemarksColumn).contains(QStringLiteral("not used")));
}

void TestRemoteIoRows::renamedModuleKeepsItsBlock()
{
    QTreeWidget list;
    list.setColumnCount(5);
    RemoteIoRows::update(kModuleType7, moduleNamed("Old"), 0, list);
    // The place and the kind are unchanged, so the block is written over under its new name and
    // the list stays at nine rows.
    QCOMPARE(RemoteIoRows::update(kModuleType7, moduleNamed("New"), 0, list), 9);
    QCOMPARE(list.topLevelItemCount(), 9);
    QCOMPARE(cell(list, 0, RemoteIoRows::ModuleColumn), QStringLiteral("New"));
}

void TestRemoteIoRows::modulesOfOneNameKeepABlockEach()
{
    QTreeWidget list;
    list.setColumnCount(5);
    // The two names are equal when case is ignored, so a search by name alone could take one
    // module for the other. The different values show whose data ended up where.
    ModuleSnapshot first = moduleNamed("Twin");
    first.configuration[1] = 0x01;
    first.values[1] = 1;
    ModuleSnapshot second = moduleNamed("TWIN");
    second.configuration[1] = 0x01;
    second.values[1] = 0;
    // The second pass is the real test: both blocks exist by then, and each module must find its
    // own again by its place.
    for (int pass = 0; pass < 2; ++pass) {
        RemoteIoRows::update(kModuleType7, first, 0, list);
        RemoteIoRows::update(kModuleType7, second, 1, list);
    }
    // Two blocks of nine and one separator, even after two passes.
    QCOMPARE(list.topLevelItemCount(), 19);
    QCOMPARE(cell(list, 0, RemoteIoRows::RemarksColumn), QStringLiteral("node 1 (connection = 100%)"));
    QCOMPARE(cell(list, 10, RemoteIoRows::ModuleColumn), QStringLiteral("TWIN"));
    QCOMPARE(cell(list, 10, RemoteIoRows::RemarksColumn), QStringLiteral("node 2 (connection = 100%)"));
    // Input 1 is one row below the beeper: row 1 in the first block and row 11 in the second,
    // which begins at row 10.
    QCOMPARE(cell(list, 1, RemoteIoRows::DataColumn), QStringLiteral("On (") + QString::fromStdString(valueText(1)) + u')');
    QCOMPARE(cell(list, 11, RemoteIoRows::DataColumn), QStringLiteral("Off (") + QString::fromStdString(valueText(0)) + u')');
}

void TestRemoteIoRows::anotherKindAtTheSamePlaceGetsRowsOfItsKind()
{
    QTreeWidget list;
    list.setColumnCount(5);
    RemoteIoRows::update(kModuleType3, moduleNamed("Unit", 0), 0, list);  // 7 rows
    QCOMPARE(list.topLevelItemCount(), 7);
    // A type-7 module plugged in at the same place draws its own nine rows after a separator.
    QCOMPARE(RemoteIoRows::update(kModuleType7, moduleNamed("Unit"), 0, list), 17);
    // The separator is row 7 and the beeper row 8, which puts the eight inputs at rows 9 to 16.
    QCOMPARE(cell(list, 16, RemoteIoRows::IoColumn), QStringLiteral("Input 8"));
}

}  // namespace vireloom

QTEST_MAIN(vireloom::TestRemoteIoRows)
#include "test_remote_io_rows.moc"
