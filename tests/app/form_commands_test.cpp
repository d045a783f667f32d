/*
 * Drives FormCommands save and load against a window of five line edits and a radio group, with
 * ScriptedDialogs answering each passphrase prompt from a queue and logging every dialog call as
 * one line of text. Each test then checks four things: the log's order (language, prompt, then any
 * notice or error), the file bytes in a temporary folder, the scratch window's record buffers and
 * the widgets' values. savedFile builds enciphered records with the same RijndaelCipher calls the
 * program uses. This lets damaged, cut, empty, oversized and piped files be placed directly at
 * commands.filePath(). FileSizeLimit makes writes fail through RLIMIT_FSIZE for the length of a
 * block.
 */
#include "app/form_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <sys/resource.h>
#include <sys/stat.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <deque>

#include "app/form_edit.h"
#include "app/record/record_format.h"
#include "app/scratch_window.h"
#include "cipher/rijndael_cipher.h"
#include "controls/num_edit.h"
#include "record_widgets/radio_group.h"
#include "text/cp1250.h"
#include "text/qt_text.h"

namespace app {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Answers the passphrase prompts from a queue and writes down every dialog it is asked for.
class ScriptedDialogs : public CommandDialogs {
  public:
    // Both pointers are borrowed from the fixture; commands is declared after answers and log, so
    // it is destroyed before them.
    ScriptedDialogs(std::deque<QString>* answers, std::vector<QString>* log) : answers_(answers), log_(log) {}
    void setDialogLanguage(int language) override {
        log_->push_back("language " + QString::number(language));
    }
    QString promptForText(const QString& caption, const QString& prompt,
                          const QString& defaultText) override {
        log_->push_back("prompt " + caption + " | " + prompt + " | " + defaultText);
        // An empty queue answers every further prompt with an empty string.
        if (answers_->empty()) return {};
        QString answer = answers_->front();
        answers_->pop_front();
        return answer;
    }
    void showNotice(const QString& text) override { log_->push_back("notice " + text); }
    void showError(const QString& text) override { log_->push_back("error " + text); }

  private:
    std::deque<QString>* answers_;
    std::vector<QString>* log_;
};

// Each message is 13 characters, eleven blanks and a dot, 25 in all after the 7-character "notice
// " prefix.
const char* const kNoSaveNotice = "notice Nincs mentés!           .";
const char* const kWrongPassphraseNotice = "notice Hibás jelszó!           .";

class FormCommandsTest : public ::testing::Test {
  protected:
    FormCommandsTest() {
        // Each edit is parented to window, which deletes it. It goes into fields, in order, for
        // fill and values, and into components, the list commands works on.
        auto add = [this](QLineEdit* e, const char* name, const char* value) {
            e->setParent(&window);
            e->setObjectName(name);
            e->setText(u(value));
            fields.push_back(e);
            components.push_back(e);
        };
        add(new FormEdit, "Edit1", "-");
        add(new FormEdit, "Edit2", "-");
        add(new FormEdit, "Edit3", "");
        add(new controls::NumEdit, "NumEdit1", "0");
        add(new FormEdit, "Edit6", "");
        // The radio group is a component but not a field, so fill and values skip it and its index
        // is checked separately.
        radio = new record_widgets::RadioGroup(&window);
        radio->setObjectName("Radio1");
        radio->setItems({"a", "b"});
        components.push_back(radio);
        commands.setFolder(folder.path());
        commands.setDialogs(std::make_unique<ScriptedDialogs>(&answers, &log));
    }

    // Precondition: exactly one value per field, five in all, in the order the fields were added.
    void fill(std::initializer_list<const char*> values) {
        auto it = values.begin();
        for (QLineEdit* f : fields) f->setText(u(*it++));
    }
    std::vector<QString> values() const {
        std::vector<QString> out;
        for (QLineEdit* f : fields) out.push_back(f->text());
        return out;
    }
    QByteArray fileBytes() const {
        QFile f(commands.filePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const QByteArray& bytes) {
        QFile f(commands.filePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void save(const QString& passphrase) {
        // The answer is queued before the command runs, because the prompt is asked inside save().
        answers.push_back(passphrase);
        commands.save();
    }
    void load(const QString& passphrase) {
        answers.push_back(passphrase);
        commands.load();
    }
    // A saved form file holding the given record lines, written as the program writes them.
    QByteArray savedFile(const std::vector<std::string>& lines, const std::string& passphrase) {
        // Lines are joined with CRLF, including after the last, and enciphered with a key from the
        // raw passphrase bytes. This gives files the program would not write itself, such as a
        // record of the magic line alone or one with a bad number.
        std::string plain;
        for (const std::string& l : lines) plain += l + "\r\n";
        cipher::RijndaelCipher c;
        c.keyFromPassphrase(passphrase);
        std::string enciphered = c.encipherText(plain);
        return QByteArray(enciphered.data(), static_cast<qsizetype>(enciphered.size()));
    }

    QTemporaryDir folder;
    QWidget window;
    std::vector<QLineEdit*> fields;
    record_widgets::RadioGroup* radio = nullptr;
    std::vector<QObject*> components;
    cipher::RijndaelCipher cipher;
    ScratchWindow scratch;
    std::deque<QString> answers;
    std::vector<QString> log;
    // Declared last because it captures this and refers to cipher and scratch; the lambda returns
    // a copy of components at call time.
    FormCommands commands{[this] { return components; }, cipher, scratch};
};

TEST_F(FormCommandsTest, SaveThenLoadBringsBackTheValuesThatWereFilled) {
    fill({"Minta Kft.", "Fő utca 1.", "Kiss Anna", "185 000", ""});
    save(u("Titok-ő"));
    // Every command first sets language 10, then prompts; the save prompt's default text is empty.
    EXPECT_THAT(log, ElementsAre("language 10", u("prompt Kérek egy jelszót! | A jelszó a későbbi "
                                                  "visszatöltésnél kell majd: | ")));

    // The file is the cipher text of the normalised record, one Base64 line.
    const QByteArray bytes = fileBytes();
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_FALSE(bytes.contains('\n'));
    // After a save the normalised buffer holds exactly the cipher text that was written.
    EXPECT_EQ(scratch.normalisedRecord().text(), bytes.toStdString());
    cipher::RijndaelCipher check;
    check.keyFromPassphrase(text::cp1250("Titok-ő"));
    // The plain record is the magic line, then Name_value lines with CRLF; the empty Edit6 is left
    // out and the unselected radio group is written as -1.
    EXPECT_EQ(check.decipherText(bytes.toStdString()),
              text::cp1250("sportlövő\r\nEdit1_Minta Kft.\r\nEdit2_Fő utca 1.\r\nEdit3_Kiss Anna\r\n"
                           "NumEdit1_185 000\r\nRadio1_-1\r\n"));
    EXPECT_EQ(scratch.rawRecord().count(), 6u) << "raw record keeps the empty Edit6";

    // Edit6 gets a value the saved record does not hold, so load must leave it alone.
    fill({"x", "", "y", "1", "megmarad"});
    radio->setItemIndex(1);
    log.clear();
    load(u("Titok-ő"));
    EXPECT_THAT(log, ElementsAre("language 10", u("prompt Jelszóellenőrzés | Kérem a jelszót | ")));
    EXPECT_THAT(values(),
                ElementsAre(u("Minta Kft."), u("Fő utca 1."), u("Kiss Anna"), u("185 000"), u("megmarad")));
    // The index was changed to 1 before the load, and the saved -1 restores it.
    EXPECT_EQ(radio->itemIndex(), -1);
}

TEST_F(FormCommandsTest, WrongPassphraseSaysSoAndChangesNothing) {
    fill({"a", "b", "c", "1", "e"});
    save("Jelszo");
    fill({"1", "2", "3", "4", "5"});
    // Another case, a trailing blank or an empty answer all fail, because the key depends on the
    // exact passphrase.
    for (const char* wrong : {"jelszo", "JELSZO", "Jelszo ", ""}) {
        log.clear();
        load(u(wrong));
        EXPECT_EQ(log.back(), u(kWrongPassphraseNotice)) << wrong;
        EXPECT_THAT(values(), ElementsAre("1", "2", "3", "4", "5")) << wrong;
    }
    EXPECT_EQ(u(kWrongPassphraseNotice).size(), 7 + 25);
}

TEST_F(FormCommandsTest, PassphraseWithCharactersOutsideTheCodePageIsRefused) {
    // The key is made from the passphrase's Windows-1250 bytes, where every foreign
    // character becomes the same substitute: "Фон" and "Жук" would be one passphrase.
    fill({"titkos", "", "", "0", ""});
    // A good save first, so the refused one can be seen to leave the file unchanged.
    save("jo");
    const QByteArray earlier = fileBytes();
    log.clear();
    save(u("Фон"));
    // Three log lines, language, prompt, then the error; nothing further happens.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_THAT(log.back().toStdString(), HasSubstr("error "));
    EXPECT_THAT(log.back().toStdString(), HasSubstr(u("jelszó").toStdString()));
    EXPECT_EQ(fileBytes(), earlier) << "nothing is written";

    // A file enciphered with such a passphrase's bytes does not open for another one.
    writeFile(savedFile({record::magicLine(), "Edit1_nyitva"}, text::toCp1250(u("Фон"))));
    log.clear();
    load(u("Жук"));
    // Load reports only a wrong passphrase even though both words map to the same code-page bytes,
    // and the form keeps its value.
    EXPECT_THAT(log, ElementsAre("language 10", u("prompt Jelszóellenőrzés | Kérem a jelszót | "),
                                 u(kWrongPassphraseNotice)));
    EXPECT_EQ(fields[0]->text(), u("titkos"));
}

TEST_F(FormCommandsTest, LoadWithoutSavedFormAsksFirstThenSaysThereIsNone) {
    // The prompt comes before any check for the file.
    load("akarmi");
    EXPECT_THAT(
        log, ElementsAre("language 10", u("prompt Jelszóellenőrzés | Kérem a jelszót | "), u(kNoSaveNotice)));
    // The normalised buffer still holds "RichEdit4", so nothing was read into it.
    EXPECT_EQ(scratch.normalisedRecord().text(), "RichEdit4");

    // A directory under the save file's name counts as no saved form.
    ASSERT_TRUE(QDir(folder.path()).mkdir("VA0602.txt"));
    log.clear();
    load("akarmi");
    EXPECT_EQ(log.back(), u(kNoSaveNotice)) << "a folder is no saved form";
}

TEST_F(FormCommandsTest, PipeInPlaceOfTheFileIsNotRead) {
    // A FIFO at the file path: opening it for reading would wait for a writer, so load must see
    // the file type first and report an error.
    ASSERT_EQ(::mkfifo(commands.filePath().toLocal8Bit().constData(), 0600), 0);
    load("akarmi");  // would block for ever if the pipe were opened
    ASSERT_EQ(log.size(), 3u);
    EXPECT_THAT(log.back().toStdString(), HasSubstr("error "));
}

TEST_F(FormCommandsTest, EmptyPassphraseOnSaveWritesAndShowsNothing) {
    fill({"régi", "", "", "0", ""});
    save("regi");
    const QByteArray earlier = fileBytes();
    fill({"új", "", "", "0", ""});
    log.clear();
    save("");
    // After an empty answer the save ends silently.
    EXPECT_EQ(log.size(), 2u) << "only the language and the prompt";
    EXPECT_EQ(fileBytes(), earlier);
    EXPECT_EQ(scratch.normalisedRecord().line(0), record::magicLine())
        << "the plain record stays in the buffer";

    // With no earlier file, an empty answer creates none either.
    QFile::remove(commands.filePath());
    save("");
    EXPECT_FALSE(QFile::exists(commands.filePath()));
}

TEST_F(FormCommandsTest, OnlyTheLastSavesPassphraseOpensTheFile) {
    fill({"első", "", "", "0", ""});
    save("egy");
    fill({"második", "", "", "0", ""});
    save(u("kettő"));
    fill({"", "", "", "0", ""});
    // The second save enciphered with its own passphrase, so the first one no longer opens the
    // file.
    load("egy");
    EXPECT_EQ(log.back(), u(kWrongPassphraseNotice));
    EXPECT_EQ(fields[0]->text(), "");
    load(u("kettő"));
    EXPECT_EQ(fields[0]->text(), u("második"));
}

TEST_F(FormCommandsTest, DamagedFilesShowTheCipherErrorAndLeaveTheFormAlone) {
    fill({"Minta", "", "", "0", ""});
    save("jo");
    const QByteArray good = fileBytes();
    struct Case {
        const char* label;
        QByteArray content;
        const char* reason;
    };
    // A trailing CRLF or random bytes fail Base64 decoding; dropping the last character leaves an
    // incomplete group, reported as a format error.
    const Case cases[] = {
        {"trailing line break", good + "\r\n", "Invalid Base64 Character"},
        {"random bytes", QByteArray("\x01\x9f\xff garbage \x7f", 14), "Invalid Base64 Character"},
        {"incomplete Base64 group", good.left(good.size() - 1), "Invalid file format"},
    };
    for (const Case& c : cases) {
        writeFile(c.content);
        fill({"marad", "", "", "0", ""});
        log.clear();
        load("jo");
        ASSERT_EQ(log.size(), 3u) << c.label;
        EXPECT_THAT(log.back().toStdString(), HasSubstr("error ")) << c.label;
        EXPECT_THAT(log.back().toStdString(), HasSubstr(c.reason)) << c.label;
        // The error names the file with native separators.
        EXPECT_THAT(log.back().toStdString(),
                    HasSubstr(QDir::toNativeSeparators(commands.filePath()).toStdString()));
        EXPECT_EQ(fields[0]->text(), "marad") << c.label;
    }
}

TEST_F(FormCommandsTest, RecordWithoutItsEndIsDamagedAndLeavesTheFormAlone) {
    // Sixteen characters put the block boundary right after "1985.11" of the date.
    fill({"Minta Építő Kft.", "1985.11.30", "Kiss Anna", "12", ""});
    save("jo");
    const QByteArray good = fileBytes();
    // At least 97 characters, so the cuts at 64 and 24 and the padding at offset 32 all fall
    // inside the text.
    ASSERT_GT(good.size(), 96);
    QByteArray padded = good;
    // Base64 groups are four characters, so offset 32 is a group boundary and "====" there forms a
    // whole padding group mid-file.
    padded.replace(32, 4, "====");
    struct Case {
        const char* label;
        QByteArray content;
    };
    const Case cases[] = {
        {"cut at a group boundary inside the date", good.left(64)},
        {"cut to 24 characters", good.left(24)},
        {"padding group inside", padded},
    };
    cipher::RijndaelCipher check;
    check.keyFromPassphrase("jo");
    // The first 64 characters decipher to a record ending inside the date, so that cut falls
    // mid-record.
    ASSERT_TRUE(check.decipherText(good.left(64).toStdString()).ends_with("Edit2_1985.11"));
    for (const Case& c : cases) {
        // Every damaged file still deciphers to text starting with the magic line; it is the
        // missing end, not the header, that load rejects.
        ASSERT_EQ(check.decipherText(c.content.toStdString()).rfind(record::magicLine(), 0), 0u) << c.label;
        writeFile(c.content);
        // Every field and the radio group hold other values, so the check shows that no line of a
        // damaged record is applied.
        fill({"marad", "ez is", "", "7", "az is"});
        radio->setItemIndex(1);
        log.clear();
        load("jo");
        ASSERT_EQ(log.size(), 3u) << c.label;
        EXPECT_THAT(log.back().toStdString(), HasSubstr(u("error A mentett űrlap sérült").toStdString()))
            << c.label;
        EXPECT_THAT(log.back().toStdString(),
                    HasSubstr(QDir::toNativeSeparators(commands.filePath()).toStdString()));
        EXPECT_THAT(values(), ElementsAre("marad", "ez is", "", "7", "az is")) << c.label;
        EXPECT_EQ(radio->itemIndex(), 1) << c.label;
    }

    // The whole file still loads, and so does a record of the magic line alone.
    writeFile(good);
    load("jo");
    EXPECT_THAT(values(), ElementsAre(u("Minta Építő Kft."), "1985.11.30", "Kiss Anna", "12", "az is"));
    // A record of the magic line alone loads with no message and changes nothing.
    writeFile(savedFile({record::magicLine()}, "p"));
    log.clear();
    load("p");
    EXPECT_EQ(log.size(), 2u) << "no message";
    EXPECT_THAT(values(), ElementsAre(u("Minta Építő Kft."), "1985.11.30", "Kiss Anna", "12", "az is"));
}

TEST_F(FormCommandsTest, EmptyFileIsNotASavedForm) {
    writeFile(QByteArray());
    fill({"marad", "", "", "0", ""});
    load("jo");
    ASSERT_EQ(log.size(), 3u);
    // An empty file may be reported either way; in both cases nothing is loaded.
    EXPECT_TRUE(log.back() == u(kWrongPassphraseNotice) || log.back().startsWith("error "))
        << log.back().toStdString();
    EXPECT_EQ(fields[0]->text(), "marad");
}

TEST_F(FormCommandsTest, OversizedFileIsRefusedBeforeItIsRead) {
    // One byte over kMaxFileSize. The error quotes 1048577, so the limit is 1048576 bytes.
    writeFile(QByteArray(FormCommands::kMaxFileSize + 1, 'A'));
    fill({"marad", "", "", "0", ""});
    load("jo");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_THAT(log.back().toStdString(), HasSubstr("túl nagy"));
    EXPECT_THAT(log.back().toStdString(), HasSubstr("1048577"));
    EXPECT_EQ(scratch.normalisedRecord().text(), "RichEdit4") << "the file was not read";
    EXPECT_EQ(fields[0]->text(), "marad");

    // A file of exactly the limit is read (and here is no saved form).
    writeFile(QByteArray(FormCommands::kMaxFileSize, 'A'));
    // Exactly the limit passes the size check; the 'A' bytes decode and decipher into a buffer
    // whose length is a multiple of 16.
    log.clear();
    load("jo");
    EXPECT_THAT(log.back().toStdString(), ::testing::Not(HasSubstr("túl nagy")));
    EXPECT_EQ(scratch.normalisedRecord().text().size() % 16, 0u) << "the file was deciphered";
}

TEST_F(FormCommandsTest, BadNumberInARecordStopsTheLoadAfterTheLinesBeforeIt) {
    // Lines apply in order: Edit1 is set, Radio1_x fails as not an integer, and Edit3 after it is
    // never reached.
    writeFile(savedFile({record::magicLine(), "Edit1_uj", "Radio1_x", "Edit3_kesobb"}, "p"));
    load("p");
    EXPECT_EQ(fields[0]->text(), "uj");
    EXPECT_EQ(fields[2]->text(), "");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_THAT(log.back().toStdString(), HasSubstr(u("„x” nem egész szám").toStdString()));
}

TEST_F(FormCommandsTest, RecordLineOfAnUnknownNameIsSkipped) {
    // An unknown name is skipped without a message, and the lines after it still apply.
    writeFile(savedFile({record::magicLine(), "Nincsilyen_1", "Edit2_van"}, "p"));
    load("p");
    EXPECT_EQ(fields[1]->text(), "van");
    EXPECT_EQ(log.size(), 2u) << "no message";
}

// Writes fail past 'bytes' for as long as this lives, for root as well (chmod does not
// stop root). The signal that the limit raises is ignored so that write() reports EFBIG.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // The old limit and SIGXFSZ handler are kept so the destructor can restore both; only the
        // soft limit is lowered.
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Ignored, a write past the limit fails with EFBIG instead of the signal ending the
        // process.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    bool ok() const { return ok_; }

  private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
    bool ok_ = false;
};

TEST_F(FormCommandsTest, FailedWriteKeepsTheEarlierFileAndSaysWhy) {
    fill({"korábbi", "", "", "0", ""});
    save("p");
    const QByteArray earlier = fileBytes();
    ASSERT_FALSE(earlier.isEmpty());
    fill({"újabb, hosszabb szöveg, ami már nem fér ki", "", "", "0", ""});
    log.clear();
    {
        // Eight bytes is less than any saved file, so the new one cannot be written; the limit is
        // lifted at the end of the block, before the reload.
        FileSizeLimit limit(8);
        ASSERT_TRUE(limit.ok());
        save("p");
    }
    ASSERT_EQ(log.size(), 3u);
    EXPECT_THAT(log.back().toStdString(), HasSubstr("error "));
    EXPECT_THAT(log.back().toStdString(),
                HasSubstr(QDir::toNativeSeparators(commands.filePath()).toStdString()));
    EXPECT_THAT(log.back().toStdString(),
                HasSubstr(QString::fromLocal8Bit(std::strerror(EFBIG)).toStdString()));
    EXPECT_EQ(fileBytes(), earlier);
    // QDir::Hidden also lists dot files, so a leftover hidden file would show up here too.
    EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), ElementsAre("VA0602.txt"))
        << "no temporary file is left behind";

    fill({"", "", "", "0", ""});
    log.clear();
    load("p");
    EXPECT_EQ(fields[0]->text(), u("korábbi"));
}

TEST_F(FormCommandsTest, SaveIntoAMissingFolderSaysWhyAndCreatesNothing) {
    // Save is pointed at a folder that does not exist; the error must name it.
    commands.setFolder(folder.filePath("nincs"));
    save("p");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_THAT(log.back().toStdString(), HasSubstr("nincs"));
    EXPECT_FALSE(QFile::exists(folder.filePath("nincs")));
}

}  // namespace
}  // namespace app
