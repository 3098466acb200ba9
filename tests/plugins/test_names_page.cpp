// The Names page against the simulator: read when first shown, the name rules, duplicates, and
// the writes of the names that changed.
#include "ppnames.h"
#include "sheetharness.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace vireloom {
namespace {

using Texts = std::vector<std::string>;

const std::string kConstantMessage = "Variable names cannot be decimal or hexadecimal constants!";

}  // namespace

// Drives the page through the widgets of a whole sheet, and judges it by the requests that reach
// the simulator, the recorded prompts and the names the session holds. Q_OBJECT lets Qt Test find
// the private slots and run each of them as a test.
class TestNamesPage : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and before every data row, so no sheet, fault
    // or prompt carries over.
    void init() { m_harness = std::make_unique<SheetHarness>(); }
    void cleanup() { m_harness.reset(); }
    void validateName_data();
    void validateName();
    void readOnlyWhenVisited();
    void labelsAndMissingPoints();
    void changedNamesAreWrittenOnce();
    void duplicatesAreRefused();
    void refusedWriteIsRetried();
    void typedConstantsAreMarked();

private:
    // Finds an edit box by its object name, "name" followed by the point index. The result is null
    // if the sheet has no such box.
    QLineEdit* box(int point)
    {
        return m_harness->sheet().findChild<QLineEdit*>(QStringLiteral("name%1").arg(point));
    }
    // The configuration has to arrive before the tab is opened. Showing the page sends the request
    // for the names, so tests that count later requests empty the list after this call.
    void showNames()
    {
        QVERIFY(m_harness->waitForConfiguration());
        QVERIFY(m_harness->showTab(QStringLiteral("Names")));
    }
    // Selecting the old text first makes the typed keys replace it. The keys arrive one at a time,
    // as from a user, so the checks made while typing take part.
    void type(int point, const QString& text)
    {
        box(point)->selectAll();
        QTest::keyClicks(box(point), text);
    }

    std::unique_ptr<SheetHarness> m_harness;
};

// Each row gives a name, the form it must be kept in and whether it counts as a constant. A
// constant gets an underscore so that it no longer reads as a number.
void TestNamesPage::validateName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("constant");
    QTest::newRow("decimal") << QStringLiteral("123") << QStringLiteral("_123") << true;
    QTest::newRow("negative") << QStringLiteral("-5") << QStringLiteral("_-5") << true;
    // Fifteen characters leave no room for another one, so the underscore takes the place of the
    // first digit instead of going in front.
    QTest::newRow("fifteen digits") << QStringLiteral("123456789012345") << QStringLiteral("_23456789012345") << true;
    QTest::newRow("hexadecimal") << QStringLiteral("0x1F") << QStringLiteral("_0x1F") << true;
    QTest::newRow("upper-case x") << QStringLiteral("0X1F") << QStringLiteral("_0X1F") << true;
    QTest::newRow("x first") << QStringLiteral("x1F") << QStringLiteral("_x1F") << true;
    // An x with nothing but zeros before it, or nothing at all, is taken as a constant even when
    // no digits follow.
    QTest::newRow("nothing after x") << QStringLiteral("00x") << QStringLiteral("_00x") << true;
    QTest::newRow("x alone") << QStringLiteral("x") << QStringLiteral("_x") << true;
    QTest::newRow("not an x") << QStringLiteral("0y1F") << QStringLiteral("0y1F") << false;
    QTest::newRow("letters before x") << QStringLiteral("abx1") << QStringLiteral("abx1") << false;
    QTest::newRow("no number after x") << QStringLiteral("xyz") << QStringLiteral("xyz") << false;
    QTest::newRow("minus after digits") << QStringLiteral("5-") << QStringLiteral("5-") << false;
    // The blank becomes an underscore, but this alone does not make the name a constant, so the
    // result is false.
    QTest::newRow("blank") << QStringLiteral("a b") << QStringLiteral("a_b") << false;
}

// validateName() corrects its argument in place and returns whether it was a constant. The call
// must therefore come before the comparison of the name.
void TestNamesPage::validateName()
{
    QFETCH(QString, name);
    QFETCH(QString, kept);
    QFETCH(bool, constant);
    QCOMPARE(PpNames::validateName(name), constant);
    QCOMPARE(name, kept);
}

void TestNamesPage::readOnlyWhenVisited()
{
    m_harness->open(4);
    QVERIFY(m_harness->waitForConfiguration());
    m_harness->bench.takeRequests();
    QTest::mouseClick(m_harness->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(m_harness->bench.takeRequests().empty());  // neither read nor written

    m_harness->open(4);
    // Changed in the module after the sheet was opened and before the page is shown. The new name
    // can appear in the box only if the read happens on the first visit.
    m_harness->bench.withModule(4, [](sim::ModuleState& module) { module.names[2] = "Vent"; });
    QVERIFY(m_harness->waitForConfiguration());
    m_harness->bench.takeRequests();
    QVERIFY(m_harness->showTab(QStringLiteral("Names")));
    QCOMPARE(m_harness->bench.takeRequests(), Texts{"<79 4>"});
    QCOMPARE(box(2)->text(), QStringLiteral("Vent"));
    // Filling the boxes from the module must not count as an edit.
    QVERIFY(!m_harness->button(QDialogButtonBox::Apply)->isEnabled());
}

void TestNamesPage::labelsAndMissingPoints()
{
    // Type 3 at revision 1 lacks both humidity inputs, which are points 5 and 6, while the analog
    // input at point 7 exists.
    m_harness->open(3, true, 1);
    showNames();
    for (int point : {5, 6}) {
        QVERIFY(!box(point)->isEnabled());
        QCOMPARE(box(point)->text(), QStringLiteral("[not available]"));
    }
    QVERIFY(box(7)->isEnabled());
    auto* page = m_harness->sheet().findChild<PpNames*>();
    // The placeholder is display text only. The page reports an empty name for such a point, so
    // the placeholder is never taken for a name to write.
    QCOMPARE(page->names()[5], std::string());
    const auto labels = page->findChildren<QLabel*>();
    QStringList texts;
    for (const QLabel* label : labels)
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("Alarm :")));
    QVERIFY(texts.contains(QStringLiteral("Analog input 1 :")));
    QVERIFY(texts.contains(QStringLiteral("Output 1 :")));

    m_harness->open(4);
    showNames();
    const auto typeFourLabels = m_harness->sheet().findChild<PpNames*>()->findChildren<QLabel*>();
    QStringList typeFourTexts;
    for (const QLabel* label : typeFourLabels)
        typeFourTexts << label->text();
    // Type 4 labels its analog input differently from type 3, in wording and in the blank before
    // the colon.
    QVERIFY(typeFourTexts.contains(QStringLiteral("Analog 1:")));
}

void TestNamesPage::changedNamesAreWrittenOnce()
{
    m_harness->open(2);
    showNames();
    m_harness->bench.takeRequests();
    // The request names module 2 and then point 2. Once it is accepted the session holds the new
    // name, so Apply is disabled again and OK finds nothing left to write.
    type(2, QStringLiteral("Fan_1"));
    QVERIFY(m_harness->button(QDialogButtonBox::Apply)->isEnabled());
    QTest::mouseClick(m_harness->button(QDialogButtonBox::Apply), Qt::LeftButton);
    QCOMPARE(m_harness->bench.takeRequests(), Texts{"<76 2 2 70 97 110 95 49 0>"});
    QCOMPARE(m_harness->session().variableNames()[2], std::string("Fan_1"));
    QVERIFY(!m_harness->button(QDialogButtonBox::Apply)->isEnabled());
    QTest::mouseClick(m_harness->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(m_harness->bench.takeRequests().empty());
    QCOMPARE(m_harness->bench.withModule(2, [](sim::ModuleState& module) { return module.names[2]; }),
             std::string("Fan_1"));
}

void TestNamesPage::duplicatesAreRefused()
{
    m_harness->open(7);
    showNames();
    m_harness->bench.takeRequests();
    // Two boxes of the same page get the same name. The check comes before any write, so nothing
    // is sent, and the sheet stays open for the user to correct it.
    type(1, QStringLiteral("Door"));
    type(3, QStringLiteral("Door"));
    QTest::mouseClick(m_harness->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(m_harness->prompts.texts(), Texts{"Duplicate names are not allowed!\r\n\r\n\"Door\" is duplicated."});
    QCOMPARE(m_harness->prompts.prompts().front().caption, std::string("Vireloom : error"));
    QVERIFY(m_harness->sheet().isVisible());
    QVERIFY(m_harness->bench.takeRequests().empty());
}

void TestNamesPage::refusedWriteIsRetried()
{
    m_harness->open(6);
    showNames();
    type(4, QStringLiteral("Flow"));
    sim::Faults refused;
    refused.command = 76;
    // One refusal fails the write. The typed name stays in its box and Apply stays enabled, so a
    // second click sends the same text again. Both requests are collected together at the end.
    refused.replace = 1;
    refused.replacement = "<?>";
    m_harness->bench.setModuleFaults(6, refused);
    m_harness->bench.takeRequests();
    QTest::mouseClick(m_harness->button(QDialogButtonBox::Apply), Qt::LeftButton);
    QCOMPARE(m_harness->prompts.prompts().size(), std::size_t{1});
    QCOMPARE(m_harness->session().variableNames()[4], std::string());
    QVERIFY(m_harness->button(QDialogButtonBox::Apply)->isEnabled());
    QTest::mouseClick(m_harness->button(QDialogButtonBox::Apply), Qt::LeftButton);
    QCOMPARE(m_harness->bench.takeRequests(), (Texts{"<76 6 4 70 108 111 119 0>", "<76 6 4 70 108 111 119 0>"}));
    QCOMPARE(m_harness->session().variableNames()[4], std::string("Flow"));
}

void TestNamesPage::typedConstantsAreMarked()
{
    m_harness->open(5);
    showNames();
    // A single digit is already a constant. The box is corrected and the message shown while
    // typing, without leaving the box or pressing a button.
    type(3, QStringLiteral("7"));
    QCOMPARE(box(3)->text(), QStringLiteral("_7"));
    QCOMPARE(m_harness->prompts.texts(), Texts{kConstantMessage});
    QCOMPARE(m_harness->prompts.prompts().front().caption, std::string("Vireloom"));
}

}  // namespace vireloom

// Supplies main() with the application object that widgets need. The moc output is included below
// it because the class is defined in a source file and not in a header.
QTEST_MAIN(vireloom::TestNamesPage)
#include "test_names_page.moc"
