/*
 * Checks that SettingsStore carries an AppSettings through an INI file and a secret store and
 * back, and that PasswordScramble turns a password into hex digits and back. The fixture gives a
 * test its own temporary folder, an in-memory secret store and a list for notices. Tests either
 * seed the file with raw keys or let the store write it, then look at the result through a second
 * QSettings, the raw bytes or a new store. The web password takes its own path: it goes to the
 * secret store when that is available, else scrambled into the file, and a failed read must also
 * block the write.
 */
#include <gtest/gtest.h>

#include <unistd.h>


#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include "core/settings/passwordscramble.h"
#include "core/settings/settingsstore.h"
#include "shelltestsupport.h"

namespace vireloom {
namespace {

using test::MemorySecretStore;
using test::readAll;

class SettingsStoreTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("Vireloom.conf")); }

    // Seeds the file without the store, so a test can set up keys the store itself would not
    // write. The QSettings object is local because its destructor flushes the values to disk; a
    // store opened afterwards then finds them.
    void writeRaw(const std::map<QString, QString>& values) const
    {
        QSettings file(path(), QSettings::IniFormat);
        for (const auto& [key, value] : values)
            file.setValue(key, value);
    }

    // Lists the keys in the Controllers group that contain "Controller_". The filter leaves out
    // "Poll interval", which lives in the same group, so the size of the result can be compared
    // with a number of entries.
    QStringList controllerKeys() const
    {
        QSettings file(path(), QSettings::IniFormat);
        file.beginGroup(QStringLiteral("Controllers"));
        return file.childKeys().filter(QStringLiteral("Controller_"));
    }

    static QStringList entries(int count)
    {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list << QStringLiteral("GH%1 (127.0.0.%2)").arg(i).arg(i + 2);
        return list;
    }

    QTemporaryDir dir;
    MemorySecretStore secrets;
    QStringList notices;
};

TEST_F(SettingsStoreTest, MissingFileGivesEveryDefault)
{
    // The temporary folder is still empty here. A missing file counts as a successful read with
    // default values and no notice, unlike a file that exists but cannot be read.
    SettingsStore store(path(), secrets);
    const AppSettings read = store.read(notices).value();
    EXPECT_EQ(read, AppSettings());
    EXPECT_EQ(read.remoteIoPollInterval, 60);
    EXPECT_EQ(read.tasks.logInterval, 60);
    EXPECT_EQ(read.timeout, 10);
    EXPECT_TRUE(read.tasks.dailyFile);
    EXPECT_EQ(read.tasks.fileFormat, 1);
    EXPECT_EQ(read.tasks.emailPeriod, 24);
    EXPECT_EQ(read.tasks.webPeriod, 24);
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(SettingsStoreTest, EverySettingRoundTripsUnderItsOwnKey)
{
    // The interval, format and period values set here differ from the defaults checked in the test
    // above, so a setting that is dropped on the way comes back as its default and breaks the
    // comparison.
    AppSettings settings;
    settings.controllerList = entries(3);
    settings.remoteIoPollInterval = 10;
    settings.tasks.logInterval = 5;
    settings.timeout = 7;
    settings.tasks.dataLog = true;
    settings.tasks.dailyFile = false;
    settings.tasks.fileHour = 6;
    settings.tasks.fileFormat = 2;
    // The comma matters: QSettings reads an unquoted comma in an INI value as a list separator, so
    // the folder comes back whole only if it was quoted on writing.
    settings.tasks.logFolder = QStringLiteral("/var/log/greenhouse, north");
    settings.codeWizardFolder = QStringLiteral("/opt/wizard");
    settings.tasks.periodicEmail = true;
    settings.tasks.periodicWeb = true;
    settings.tasks.emailPeriod = 6;
    settings.tasks.mail.mailingList = QStringLiteral("a@example.org, b@example.org");
    settings.tasks.mail.server = QStringLiteral("127.0.0.1");
    settings.tasks.mail.sender = QStringLiteral("pc@example.org");
    settings.tasks.mail.attachLogFile = true;
    settings.tasks.mail.useMailProgram = true;
    settings.tasks.web.publishLocal = true;
    settings.tasks.web.publishRemote = true;
    settings.tasks.web.localPath = QStringLiteral("/srv/www/status.html");
    settings.tasks.webPeriod = 12;
    settings.tasks.web.html = true;
    settings.tasks.web.server = QStringLiteral("127.0.0.1");
    settings.tasks.web.user = QStringLiteral("grower");
    settings.tasks.web.password = QStringLiteral("s3cr=t;pw");
    settings.tasks.web.remotePath = QStringLiteral("/pub/status.html");

    SettingsStore writer(path(), secrets);
    ASSERT_TRUE(writer.write(settings, notices));
    // A second store shares no members with the writer, so what it returns has come through the
    // file and the secret store.
    SettingsStore reader(path(), secrets);
    EXPECT_EQ(reader.read(notices), settings);
    EXPECT_TRUE(notices.isEmpty());

    QSettings file(path(), QSettings::IniFormat);
    // Comparing the settings alone would not notice a key renamed in both reading and writing.
    // These names are the file format, odd spellings included, and changing one would lose that
    // setting from files already saved. Controller_2 is the last of the three entries.
    for (const char* key : {"Controllers/Controller_2", "Controllers/Poll interval", "PC/Poll interval", "PC/Timeout",
                            "PC/Log", "PC/Dayly file", "PC/File time", "PC/File format", "PC/Log folder",
                            "PC/Code wizard folder", "PC/e-Mail", "PC/Web", "E-mail/Period", "E-mail/Mailing list",
                            "E-mail/Server", "E-mail/Sender", "E-mail/Attach log file", "E-mail/Use MAPI",
                            "PC/Publish local web", "PC/Publish remote web", "PC/Local web path", "FTP/Period",
                            "FTP/HTML", "FTP/IP", "FTP/Username", "FTP/community", "FTP/Path"})
        EXPECT_TRUE(file.contains(QString::fromLatin1(key))) << key;
    // The key itself must exist, as the loop above checks, but with an empty value.
    EXPECT_EQ(file.value(QStringLiteral("FTP/community")).toString(), QString()) << "the store holds the password";
    EXPECT_EQ(secrets.secrets[QStringLiteral("FTP")], QStringLiteral("s3cr=t;pw"));
    // Searches the raw bytes for the start of the password only, because "=" and ";" could be
    // escaped in an INI file and hide a match on the whole text.
    EXPECT_FALSE(readAll(path()).contains("s3cr"));
}

TEST_F(SettingsStoreTest, EveryNumberedEntryIsReadWhateverTheGapsAndSavedWithoutThem)
{
    // Holds a gap at 1, an empty entry at 3, a two-digit number, and two suffixes that are not
    // plain digits ("x" and "+5").
    writeRaw({{QStringLiteral("Controllers/Controller_0"), QStringLiteral("A (127.0.0.2)")},
              {QStringLiteral("Controllers/Controller_2"), QStringLiteral("C (127.0.0.4)")},
              {QStringLiteral("Controllers/Controller_3"), QString()},
              {QStringLiteral("Controllers/Controller_10"), QStringLiteral("K (127.0.0.12)")},
              {QStringLiteral("Controllers/Controller_4"), QStringLiteral("E (127.0.0.6)")},
              {QStringLiteral("Controllers/Controller_x"), QStringLiteral("X (127.0.0.99)")},
              {QStringLiteral("Controllers/Controller_+5"), QStringLiteral("P (127.0.0.98)")}});
    SettingsStore store(path(), secrets);
    const AppSettings read = store.read(notices).value();
    // The order is by number, not by text: 0, 2, 4, 10. Sorted as text, Controller_10 would come
    // before Controller_2. The empty entry 3 and the two odd suffixes give nothing.
    const QStringList expected{QStringLiteral("A (127.0.0.2)"), QStringLiteral("C (127.0.0.4)"),
                               QStringLiteral("E (127.0.0.6)"), QStringLiteral("K (127.0.0.12)")};
    EXPECT_EQ(read.controllerList, expected);
    ASSERT_TRUE(store.write(read, notices));
    QSettings file(path(), QSettings::IniFormat);
    // Writing renumbers the entries without gaps, so K moves from Controller_10 to Controller_3.
    for (int index = 0; index < expected.size(); ++index)
        EXPECT_EQ(file.value(QStringLiteral("Controllers/Controller_%1").arg(index)).toString(), expected.at(index));
    // Four renumbered entries plus Controller_x and Controller_+5 make 6. A leftover Controller_10
    // would make it 7.
    EXPECT_EQ(controllerKeys().size(), 6) << "the two keys that are no entries stay, as any unknown key does";
    EXPECT_EQ(store.read(notices)->controllerList, expected);
}

// The file with these bytes; an unreadable one gets no permission at all.
void writeFile(const QString& path, const QByteArray& bytes, bool readable)
{
    QFile file(path);
    // A failed ASSERT returns from this helper only; the calling test goes on. The macro also
    // needs the function to return void.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // The permissions go last, since the file has to be opened for writing first.
    if (!readable)
        QFile::setPermissions(path, QFileDevice::Permissions());
}

// A settings file that is there but cannot be read: nothing is read from it, and nothing of the
// store writes over it, so the user's list and folders survive the run.
TEST_F(SettingsStoreTest, FileThatCannotBeReadIsLeftAsItIs)
{
    struct Case {
        const char* name;
        QByteArray bytes; // empty: a folder stands in the file's place
        bool readable;
    };
    // The second case lacks the "]" of its first header, which QSettings reports as a format
    // error. It also holds a valid later section, so a partial read would have something to
    // return.
    const Case cases[] = {
        {"a folder in its place", {}, true},
        {"a damaged section header", "[Controllers\nController_0=A (127.0.0.2)\n[PC]\nLog%20folder=/srv/logs\n", true},
        {"no read permission", "[Controllers]\nController_0=A (127.0.0.2)\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.readable && ::geteuid() == 0)
            continue; // the super-user reads any file
        // The case name doubles as the file name, so the cases never touch each other's file.
        const QString file = dir.filePath(QString::fromLatin1(c.name));
        if (c.bytes.isEmpty())
            QDir().mkpath(file);
        else
            writeFile(file, c.bytes, c.readable);
        // Cleared for each case, so that the count of 1 below means this read alone.
        notices.clear();
        SettingsStore store(file, secrets);
        EXPECT_FALSE(store.read(notices).has_value());
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices.front().startsWith(QStringLiteral("Cannot read the settings file "))) << notices.front().toStdString();
        AppSettings changed;
        changed.controllerList = entries(2);
        // The same store that failed to read must refuse to write, even though it is handed a
        // valid list, and must leave no "_new" file beside the original.
        EXPECT_FALSE(store.write(changed, notices));
        EXPECT_FALSE(QFile::exists(file + QStringLiteral("_new")));
        if (c.bytes.isEmpty())
            EXPECT_TRUE(QFileInfo(file).isDir());
        else {
            // The owner needs read permission again before the bytes can be compared; without this
            // the third case could not be checked.
            QFile::setPermissions(file, QFileDevice::ReadOwner);
            EXPECT_EQ(readAll(file), c.bytes);
        }
    }
}

TEST_F(SettingsStoreTest, ShortenedListLeavesNoEntryBehind)
{
    struct Case {
        int before;
        int after;
    };
    // The cases share one file, so each starts from what the previous one left. They cover a short
    // cut, a cut between two-digit numbers (41 to 35 must remove Controller_35 to Controller_40),
    // emptying the list, and growth.
    for (const Case c : {Case{5, 2}, Case{41, 35}, Case{3, 0}, Case{2, 40}}) {
        SettingsStore store(path(), secrets);
        AppSettings settings;
        settings.controllerList = entries(c.before);
        ASSERT_TRUE(store.write(settings, notices));
        settings.controllerList = entries(c.after);
        ASSERT_TRUE(store.write(settings, notices));
        EXPECT_EQ(controllerKeys().size(), c.after) << c.before << " -> " << c.after;
        EXPECT_EQ(store.read(notices)->controllerList, entries(c.after));
    }
}

TEST_F(SettingsStoreTest, OtherSectionsAreKept)
{
    // A key outside the sections that the store writes has to survive a save.
    writeRaw({{QStringLiteral("configuration/Port"), QStringLiteral("3")}});
    SettingsStore store(path(), secrets);
    ASSERT_TRUE(store.write(AppSettings(), notices));
    QSettings file(path(), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("configuration/Port")).toString(), QStringLiteral("3"));
}

TEST_F(SettingsStoreTest, FileIsReadableByTheUserAlone)
{
    SettingsStore store(path(), secrets);
    ASSERT_TRUE(store.write(AppSettings(), notices));
    const QFileDevice::Permissions permissions = QFile::permissions(path());
    EXPECT_TRUE(permissions.testFlag(QFileDevice::ReadOwner));
    // Any single group or other bit among these four makes the expression non-zero and fails the
    // test.
    EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                | QFileDevice::WriteOther));
    EXPECT_FALSE(QFile::exists(path() + QStringLiteral("_new")));
}

TEST_F(SettingsStoreTest, WithoutASecretStoreThePasswordIsKeptScrambledWithOneNotice)
{
    secrets.available = false;
    AppSettings settings;
    settings.tasks.web.password = QStringLiteral("abc");
    SettingsStore store(path(), secrets);
    ASSERT_TRUE(store.write(settings, notices));
    // The second write repeats the fallback on the same store and must add no second notice.
    ASSERT_TRUE(store.write(settings, notices));
    EXPECT_EQ(notices.size(), 1);
    EXPECT_FALSE(notices.join(QString()).contains(QStringLiteral("abc")));
    QSettings file(path(), QSettings::IniFormat);
    const QString stored = file.value(QStringLiteral("FTP/community")).toString();
    // Two passes each double the length, so the 3 characters of "abc" become 6 and then 12 hex
    // digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{12}$")).match(stored).hasMatch()) << stored.toStdString();
    EXPECT_EQ(SettingsStore(path(), secrets).read(notices)->tasks.web.password, QStringLiteral("abc"));
}

TEST_F(SettingsStoreTest, ScrambledValueIsImportedIntoTheStoreOnce)
{
    writeRaw({{QStringLiteral("FTP/community"), QString::fromStdString(PasswordScramble::scramble("legacy"))}});
    SettingsStore store(path(), secrets);
    AppSettings read = store.read(notices).value();
    EXPECT_EQ(read.tasks.web.password, QStringLiteral("legacy"));
    // The import happens during read, before anything is written. The write that follows empties
    // the key in the file, so the last read can only get the password from the secret store.
    EXPECT_EQ(secrets.secrets[QStringLiteral("FTP")], QStringLiteral("legacy"));
    ASSERT_TRUE(store.write(read, notices));
    QSettings file(path(), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("FTP/community")).toString(), QString());
    EXPECT_EQ(SettingsStore(path(), secrets).read(notices)->tasks.web.password, QStringLiteral("legacy"));
}

TEST_F(SettingsStoreTest, DamagedScrambledValueGivesAnEmptyPassword)
{
    // "zz" is not hex. The read as a whole still succeeds; only the password is lost, with one
    // notice.
    writeRaw({{QStringLiteral("FTP/community"), QStringLiteral("zz")}});
    SettingsStore store(path(), secrets);
    EXPECT_EQ(store.read(notices)->tasks.web.password, QString());
    EXPECT_EQ(notices.size(), 1);
}

TEST(PasswordScramble, Cases)
{
    EXPECT_EQ(PasswordScramble::scramble("abc").size(), 12u);
    EXPECT_EQ(PasswordScramble::scramble(""), "");
    // An empty text is a valid result, while nullopt marks damaged input. Callers have to keep the
    // two apart.
    EXPECT_EQ(PasswordScramble::unscramble(""), std::optional<std::string>(""));
    // The last password is built with an explicit length of 2, or its leading NUL would end it. It
    // checks that bytes are handled by count and that 0xFF survives.
    for (const std::string& password :
         std::vector<std::string>{"abc", "p@ss word", "\xC3\xA9t\xC3\xA9", std::string("\0\xFF", 2)}) {
        const std::string stored = PasswordScramble::scramble(password);
        EXPECT_EQ(stored.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        EXPECT_EQ(PasswordScramble::unscramble(stored), password);
    }
    // One pass on its own, done in place: "A" is 0x41, and 0x41 xor 0x01 is 0x40, written as "40".
    std::string onePass = "A";
    PasswordScramble::ScrambleToHex(onePass, 0x01);
    EXPECT_EQ(onePass, "40");
    // The pair "40" gives 0x40 xor 0x01 = 0x41, "A"; the third digit has no partner.
    std::string odd = "404";
    EXPECT_TRUE(PasswordScramble::UnscrambleFromHex(odd, 0x01));
    EXPECT_EQ(odd, "A") << "a last unpaired digit is dropped";
    // Lower-case digits are accepted on reading although scrambling writes upper case: "4a" is
    // 0x4A, "J".
    std::string lower = "4a";
    EXPECT_TRUE(PasswordScramble::UnscrambleFromHex(lower, 0x00));
    EXPECT_EQ(lower, "J");
    EXPECT_EQ(PasswordScramble::unscramble("zz"), std::nullopt);
}

} // namespace
} // namespace vireloom
