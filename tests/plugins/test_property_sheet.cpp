// The module property sheet, headless, against the simulator: opening, Apply and OK, Cancel, the
// not-ready and failure paths, and the Configure entry point of the built plug-ins.
#include "modulepage.h"
#include "ppinfo.h"
#include "sheetharness.h"
#include "modaldialogs.h"
#include "vireloomplugin.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLibrary>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <functional>
#include <memory>

namespace vireloom {
namespace {

using Texts = std::vector<std::string>;

/// A page that owns bit 2 of one configuration byte, as the point pages do.
class FlagPage : public ModulePage {
public:
    // The page registers under a fixed kind and caption. The byte index is what sets two of these
    // pages apart in one sheet.
    FlagPage(PSheet& sheet, int byte) : ModulePage(sheet, {PageKind::Temperature, "Flag", 0}), m_byte(byte) {}
    void initPage() override { ++initCount; }
    void refresh() override { ++refreshCount; }
    bool apply() override
    {
        // The call is counted before the base class does the real work, so a failed apply is
        // counted as well.
        ++applyCount;
        return ModulePage::apply();
    }
    void toggle()
    {
        // The exclusive or flips bit 2 and keeps the rest: 0x01 becomes 0x05, and a second call
        // gives 0x01 again. The edit goes straight into the configuration that all pages share.
        sheet().session().editedConfiguration()[static_cast<std::size_t>(m_byte)] ^= 0x04;
        // The modified mark follows the session's own answer and not the fact that toggle was
        // called.
        setModified(sheet().session().isConfigModified());
    }
    // The counters are public so that the tests can tell how often the sheet called each hook.
    int initCount = 0;
    int refreshCount = 0;
    int applyCount = 0;

private:
    int m_byte;
};


void saveScreenshot(QWidget& widget, const QString& name)
{
    // Without the directory variable this does nothing, so ordinary runs write no files.
    const QByteArray dir = qgetenv("VIRELOOM_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        widget.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
}

}  // namespace

// The tests drive a real sheet and judge it by three things: the requests that reached the
// simulator, the prompts that were raised and the state of the sheet and its session. Pages that
// need watching are FlagPage objects added after opening.
class TestPropertySheet : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openingReadsTheConfigurationOfEveryType();
    void cancelWritesNothing();
    void applyWritesTheNameOnce();
    void oneConfigurationWritePerRound();
    void pagesAreCreatedWhenFirstShown();
    void failedWriteKeepsOnlyTypeTwoOpen();
    void notReadyModuleAtOpening();
    void damagedReplyAtOpeningWritesNothingOnOk();
    void emptyModuleNameIsNeverWritten();
    void moduleNameIsSanitisedAsTyped();
    void typeThreeRefreshesTheActivePageAfterAFailedWrite();
    void helpOfTypeThree();
    void configureEntryPoint();

private:
    // Passing false for show gives a test time to attach a signal spy or set a fault, because
    // showing the sheet is what starts the read of the configuration.
    void openSheet(int typeNumber, bool show = true) { m_sheet = &m_harness->open(typeNumber, show); }
    // The box is looked up on each call, so the answer fits the sheet opened last, even in tests
    // that open several.
    QLineEdit* nameBox() { return m_sheet->findChild<QLineEdit*>(QStringLiteral("nameBox")); }
    bool waitForConfiguration() { return m_harness->waitForConfiguration(); }
    ModuleSession* session() { return &m_harness->session(); }
    QPushButton* button(QDialogButtonBox::StandardButton which) { return m_harness->button(which); }

    std::unique_ptr<SheetHarness> m_harness;
    // Points to the sheet opened last and does not own it. It is cleared together with the harness
    // so that no test starts with the pointer of the one before.
    PSheet* m_sheet = nullptr;
};

void TestPropertySheet::init()
{
    m_harness = std::make_unique<SheetHarness>();
}

void TestPropertySheet::cleanup()
{
    m_harness.reset();
    m_sheet = nullptr;
}

void TestPropertySheet::openingReadsTheConfigurationOfEveryType()
{
    for (int typeNumber = 1; typeNumber <= 7; ++typeNumber) {
        openSheet(typeNumber, false);
        // The spy must exist before the sheet is shown, or the signal could be missed.
        QSignalSpy read(m_sheet, &PSheet::configurationRead);
        m_sheet->show();
        QVERIFY(read.wait(SheetHarness::kSignalWaitMs));
        // The argument of the signal is 1 for a successful read. The test of a module that is not
        // ready expects 0.
        QCOMPARE(read.first().first().toInt(), 1);
        // Opening may cost one request and no more: the configuration read, command 72.
        QCOMPARE(m_harness->bench.takeRequests(), Texts{"<72 " + std::to_string(typeNumber) + ">"});
        QCOMPARE(m_sheet->windowTitle(), QStringLiteral("Vireloom Bench Unit%1").arg(typeNumber));
        QCOMPARE(m_harness->tabs().tabText(0), QStringLiteral("Module information"));
        // The first arg call fills every %1 with the type number and the second puts the revision
        // at %2, so type 3 gives Unit3, number 3 and an HID ending in 3.
        const QString identity = m_sheet->findChild<QPlainTextEdit*>(QStringLiteral("identityBox"))->toPlainText();
        QCOMPARE(identity, QStringLiteral("Name\t: Unit%1\nNumber\t: %1\nType\t: %1.%2\nHID\t: 00B0000%1\nVersion\t: 1.00")
                               .arg(typeNumber)
                               .arg(session()->identity().revision));
        // Filling in the controls must not count as a change by the user.
        QVERIFY(!button(QDialogButtonBox::Apply)->isEnabled());
        // Visibility is asked relative to the sheet, so the answer does not depend on whether the
        // sheet itself is on screen.
        QCOMPARE(button(QDialogButtonBox::Help)->isVisibleTo(m_sheet), typeNumber == 3);
        saveScreenshot(*m_sheet, QStringLiteral("module-sheet-type%1.png").arg(typeNumber));
        QVERIFY(m_harness->prompts.prompts().empty());
    }
}

void TestPropertySheet::cancelWritesNothing()
{
    openSheet(4);
    QVERIFY(waitForConfiguration());
    auto* flags = new FlagPage(*m_sheet, 5);
    m_sheet->addPage(flags);
    m_harness->tabs().setCurrentWidget(flags);
    // Two kinds of change are left waiting, a configuration bit and a longer name, so that Cancel
    // has to drop both.
    flags->toggle();
    QTest::keyClicks(nameBox(), QStringLiteral("X"));
    QVERIFY(button(QDialogButtonBox::Apply)->isEnabled());
    // Throw away the read of opening. What is found after Cancel must then come from Cancel
    // itself.
    m_harness->bench.takeRequests();
    QTest::mouseClick(button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(m_sheet->result(), static_cast<int>(QDialog::Rejected));
    QVERIFY(m_harness->bench.takeRequests().empty());
}

void TestPropertySheet::applyWritesTheNameOnce()
{
    openSheet(6);
    QVERIFY(waitForConfiguration());
    m_harness->bench.takeRequests();
    nameBox()->selectAll();
    QTest::keyClicks(nameBox(), QStringLiteral("Ab"));
    QVERIFY(button(QDialogButtonBox::Apply)->isEnabled());
    QTest::mouseClick(button(QDialogButtonBox::Apply), Qt::LeftButton);
    // The name goes out as character codes with a closing zero: A is 65 and b is 98.
    QCOMPARE(m_harness->bench.takeRequests(), Texts{"<74 6 65 98 0 >"});
    QVERIFY(!button(QDialogButtonBox::Apply)->isEnabled());
    // With the name written there is nothing left to send. Applying again succeeds, and neither
    // this call nor OK repeats the request.
    QVERIFY(m_sheet->applyAll());
    QTest::mouseClick(button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(m_sheet->result(), static_cast<int>(QDialog::Accepted));
    QVERIFY(m_harness->bench.takeRequests().empty());
    // The session takes over the new name as well, so later comparisons start from what the module
    // now holds.
    QCOMPARE(session()->identity().moduleName, std::string("Ab"));
}

void TestPropertySheet::oneConfigurationWritePerRound()
{
    openSheet(5);
    QVERIFY(waitForConfiguration());
    auto* first = new FlagPage(*m_sheet, 1);
    auto* second = new FlagPage(*m_sheet, 2);
    m_sheet->addPage(first);
    m_sheet->addPage(second);
    auto* tabs = m_sheet->findChild<QTabWidget*>();
    // Each page must be shown once, since the sheet does not apply pages that were never shown.
    tabs->setCurrentWidget(first);
    tabs->setCurrentWidget(second);
    first->toggle();
    second->toggle();
    nameBox()->selectAll();
    QTest::keyClicks(nameBox(), QStringLiteral("Soil"));
    m_harness->bench.takeRequests();
    QTest::mouseClick(button(QDialogButtonBox::Ok), Qt::LeftButton);
    const Texts sent = m_harness->bench.takeRequests();
    // Both pages changed a byte, yet a single configuration write carries them. The name follows
    // as the second request, with Soil sent as 83 111 105 108 and a zero.
    QCOMPARE(sent.size(), std::size_t{2});
    QVERIFY(sent[0].starts_with("<73 5 "));
    QCOMPARE(sent[1], std::string("<74 5 83 111 105 108 0 >"));
    // Each page is still asked to apply exactly once, although the write itself is shared.
    QCOMPARE(first->applyCount, 1);
    QCOMPARE(second->applyCount, 1);
    QVERIFY(!first->isModified());
    QCOMPARE(m_sheet->result(), static_cast<int>(QDialog::Accepted));
}

void TestPropertySheet::pagesAreCreatedWhenFirstShown()
{
    openSheet(7);
    QVERIFY(waitForConfiguration());
    auto* page = new FlagPage(*m_sheet, 3);
    m_sheet->addPage(page);
    // Adding a page does not initialise it. That waits until its tab is first shown.
    QCOMPARE(page->initCount, 0);
    QTest::mouseClick(button(QDialogButtonBox::Apply), Qt::LeftButton);
    QCOMPARE(page->applyCount, 0);  // never shown, never applied
    // The page is shown, left and shown again, and initPage must have run just the first time.
    m_harness->tabs().setCurrentWidget(page);
    m_harness->tabs().setCurrentIndex(0);
    m_harness->tabs().setCurrentWidget(page);
    QCOMPARE(page->initCount, 1);
    // The page holds no change here, so this shows that having been shown is enough for applyAll
    // to call it.
    QVERIFY(m_sheet->applyAll());
    QCOMPARE(page->applyCount, 1);
}

void TestPropertySheet::failedWriteKeepsOnlyTypeTwoOpen()
{
    // Type 1 closes after the failed write and type 2 stays open. Both run through the same steps,
    // so the type is the one difference.
    for (int typeNumber : {1, 2}) {
        openSheet(typeNumber);
        QVERIFY(waitForConfiguration());
        auto* page = new FlagPage(*m_sheet, 3);
        m_sheet->addPage(page);
        m_harness->tabs().setCurrentWidget(page);
        page->toggle();
        // The fault answers the configuration write, command 73, with a reply that the session
        // cannot accept.
        sim::Faults refused;
        refused.command = 73;
        refused.replace = 3;
        refused.replacement = "<?>";
        m_harness->bench.setModuleFaults(typeNumber, refused);
        m_harness->prompts.clear();
        QTest::mouseClick(button(QDialogButtonBox::Ok), Qt::LeftButton);
        // One failure must raise one message, so the whole list of prompts is compared.
        QCOMPARE(m_harness->prompts.texts(), Texts{"Cannot write module configuration.\r\n\r\nPlease check the connections "
                                          "and make sure the units are powered."});
        QCOMPARE(m_sheet->isVisible(), typeNumber == 2);
        // A failed write must leave the change marked as waiting in the session and on the page,
        // or a later attempt would have nothing to send.
        QVERIFY(session()->isConfigModified());
        QVERIFY(page->isModified());
    }
}

void TestPropertySheet::notReadyModuleAtOpening()
{
    openSheet(4, false);
    sim::Faults busy;
    // The configuration read is answered as not ready for as long as the test runs, so trying
    // again cannot help.
    busy.command = 72;
    busy.notReady = sim::Faults::kAlways;
    m_harness->bench.setModuleFaults(4, busy);
    QSignalSpy read(m_sheet, &PSheet::configurationRead);
    m_sheet->show();
    QVERIFY(read.wait(SheetHarness::kSignalWaitMs));
    QCOMPARE(read.first().first().toInt(), 0);
    QCOMPARE(m_harness->prompts.texts(), Texts{"Cannot read module configuration.\r\n\r\nPlease check the connections and "
                                      "make sure the units are powered."});
    // After the failed read the session holds a default configuration that is not marked as
    // modified. That mark is what stops OK from writing default values over the module's real
    // settings.
    QCOMPARE(session()->editedConfiguration(), ModuleConfiguration{});
    QVERIFY(!session()->isConfigModified());
    m_harness->bench.takeRequests();
    QTest::mouseClick(button(QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(m_harness->bench.takeRequests().empty());
}

void TestPropertySheet::damagedReplyAtOpeningWritesNothingOnOk()
{
    openSheet(5, false);
    sim::Faults damaged;
    damaged.command = 72;
    // This fault damages the reply where the previous test had a busy module. It ends differently:
    // no prompt is raised, yet OK still must not send anything.
    damaged.malformed = 1;
    damaged.malformedAt = 3;
    m_harness->bench.setModuleFaults(5, damaged);
    m_sheet->show();
    QVERIFY(waitForConfiguration());
    QVERIFY(m_harness->prompts.prompts().empty());
    m_harness->bench.takeRequests();
    QTest::mouseClick(button(QDialogButtonBox::Ok), Qt::LeftButton);
    // OK closes the sheet normally, because with no change waiting there is nothing that could
    // fail.
    QCOMPARE(m_sheet->result(), static_cast<int>(QDialog::Accepted));
    QVERIFY(m_harness->bench.takeRequests().empty());
}

void TestPropertySheet::emptyModuleNameIsNeverWritten()
{
    openSheet(1);
    QVERIFY(waitForConfiguration());
    // Selecting everything first makes one Backspace empty the whole box.
    nameBox()->selectAll();
    QTest::keyClick(nameBox(), Qt::Key_Backspace);
    QCOMPARE(nameBox()->text(), QString());
    m_harness->bench.takeRequests();
    QTest::mouseClick(button(QDialogButtonBox::Apply), Qt::LeftButton);
    QVERIFY(m_harness->bench.takeRequests().empty());
    // Apply puts the module's current name back into the box in place of the empty one and is then
    // disabled, as no change is left.
    QCOMPARE(nameBox()->text(), QStringLiteral("Unit1"));
    QVERIFY(!button(QDialogButtonBox::Apply)->isEnabled());
}

void TestPropertySheet::moduleNameIsSanitisedAsTyped()
{
    // In these cases a character that is not accepted becomes an underscore when others follow it
    // and is dropped at the end. The last case shows both: the first accented letter turns into an
    // underscore and the final one disappears.
    QCOMPARE(PpInfo::sanitisedName(QStringLiteral("a b")), QStringLiteral("a_b"));
    QCOMPARE(PpInfo::sanitisedName(QStringLiteral("ab!")), QStringLiteral("ab"));
    QCOMPARE(PpInfo::sanitisedName(QStringLiteral("x-y_Z9")), QStringLiteral("x-y_Z9"));
    QCOMPARE(PpInfo::sanitisedName(QString::fromLatin1("\xe9t\xe9")), QStringLiteral("_t"));

    openSheet(2);
    QVERIFY(waitForConfiguration());
    nameBox()->selectAll();
    QTest::keyClicks(nameBox(), QStringLiteral("ab!"));
    QCOMPARE(nameBox()->text(), QStringLiteral("ab"));
    // The cursor goes between a and b, so the blank is not the last character and becomes an
    // underscore.
    QTest::keyClick(nameBox(), Qt::Key_Left);
    QTest::keyClicks(nameBox(), QStringLiteral(" "));
    QCOMPARE(nameBox()->text(), QStringLiteral("a_b"));
    QTest::keyClick(nameBox(), Qt::Key_End);
    // Names stop at 15 characters. Three are there already, so of the 18 typed here the first 12
    // are taken, up to the letter b.
    QTest::keyClicks(nameBox(), QStringLiteral("0123456789abcdefgh"));
    QCOMPARE(nameBox()->text(), QStringLiteral("a_b0123456789ab"));
    QVERIFY(button(QDialogButtonBox::Apply)->isEnabled());
}

void TestPropertySheet::typeThreeRefreshesTheActivePageAfterAFailedWrite()
{
    // Type 4 is the counterpart: it meets the same fault and must leave its page alone.
    for (int typeNumber : {3, 4}) {
        openSheet(typeNumber);
        QVERIFY(waitForConfiguration());
        auto* page = new FlagPage(*m_sheet, 3);
        m_sheet->addPage(page);
        m_harness->tabs().setCurrentWidget(page);
        page->toggle();
        sim::Faults refused;
        refused.command = 73;
        refused.replace = 3;
        refused.replacement = "<?>";
        m_harness->bench.setModuleFaults(typeNumber, refused);
        QTest::mouseClick(button(QDialogButtonBox::Apply), Qt::LeftButton);
        // The refresh is counted on the page whose tab is current. For type 3 the failed write
        // must lead to exactly one.
        QCOMPARE(page->refreshCount, typeNumber == 3 ? 1 : 0);
    }
}

void TestPropertySheet::helpOfTypeThree()
{
    openSheet(3);
    QVERIFY(waitForConfiguration());
    // The test expects the help file to be absent, so the button leads to an error prompt, whose
    // caption is checked along with its text.
    QTest::mouseClick(button(QDialogButtonBox::Help), Qt::LeftButton);
    QCOMPARE(m_harness->prompts.texts(), Texts{"Cannot find the help file!"});
    QCOMPARE(m_harness->prompts.prompts().front().caption, std::string("Vireloom : Error"));
}

void TestPropertySheet::configureEntryPoint()
{
    QLibrary library(QString::fromLocal8Bit(qgetenv("VIRELOOM_PLUGIN_DIR")) + QStringLiteral("/Vireloom_4.so"));
    // The library stays loaded until the process ends, so that anything Qt still holds from the
    // plug-in does not point at unloaded code.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    // resolve gives an untyped pointer, or null when the symbol is not exported. The cast is sound
    // just as long as VireloomConfigureFn matches the exported function.
    auto configure = reinterpret_cast<VireloomConfigureFn>(library.resolve("VireloomDLL_Configure"));
    QVERIFY(configure != nullptr);

    // The buffer works in both directions: the call reads the module's description from it and
    // leaves the new name, or an empty string, in its place. It is therefore filled again before
    // each call.
    char buffer[1024];
    const std::string configuration =
        "<Bench><" + m_harness->bench.address() + "><4><Unit4><4.0  (Finch)><4/5><00B00004><1.00>";
    // configure does not return until its dialog is closed, so the closing steps have to be set up
    // before the call.
    const auto closeSheet = [](bool rename) {
        whenModalDialogShows(qApp, [rename](QDialog* sheet) {
            auto* box = sheet->findChild<QLineEdit*>(QStringLiteral("nameBox"));
            if (rename) {
                box->selectAll();
                QTest::keyClicks(box, QStringLiteral("Relays"));
            }
            // The one flag decides both whether the name is typed and which button ends the
            // dialog.
            const auto which = rename ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;
            QTest::mouseClick(sheet->findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
        });
    };

    std::strcpy(buffer, configuration.c_str());
    closeSheet(false);
    // The result is 4 after Cancel and after OK alike. A caller learns from the buffer whether
    // there is a new name: it is empty after Cancel.
    QCOMPARE(configure(nullptr, buffer), 4);
    QCOMPARE(std::string(buffer), std::string());

    std::strcpy(buffer, configuration.c_str());
    closeSheet(true);
    QCOMPARE(configure(nullptr, buffer), 4);
    QCOMPARE(std::string(buffer), std::string("Relays"));
    // The name must have reached the module too and not just the buffer.
    QCOMPARE(m_harness->bench.withModule(4, [](sim::ModuleState& module) { return module.name; }), std::string("Relays"));

    // The name field is empty in this description. No closing steps are set up for this call or
    // the null one after it, so both must return -1 without opening a dialog.
    std::strcpy(buffer, "<Bench><127.0.0.2><4><><4.0  (Finch)><4/5><00B00004><1.00>");
    QCOMPARE(configure(nullptr, buffer), -1);
    QCOMPARE(buffer[0], '\0');
    QCOMPARE(configure(nullptr, nullptr), -1);
}

}  // namespace vireloom

QTEST_MAIN(vireloom::TestPropertySheet)
#include "test_property_sheet.moc"
