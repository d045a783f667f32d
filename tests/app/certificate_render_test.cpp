// The certificate drawn with known values, compared with stored pictures: at 100 % into a
// picture, and as the 600 dpi PDF read back to pixels; the PDF's text holds every value.
// Set VA_UPDATE_GOLDEN=1 to rewrite the stored pictures after an intended change.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sstream>

#include "app/certificate_render.h"
#include "report/draw/qt/qt_canvas.h"

namespace {

// A function-local static is built once on first call. The fixture prepares the certificate from
// it and the PDF text test iterates it, so both see the same fourteen entries.
const app::FieldValues& values() {
    static const app::FieldValues v{
        {"m1", "Őrház Építő Kft."}, {"m2", "9700 Szombathely, Fő tér 1."},
        {"m3", "Kovács Ödön"},      {"m4", "gépkezelő"},
        {"m5", "2015.03.01."},      {"m6", "Szűts Irén"},
        {"m7", "245 600"},          {"m8", "12 200"},
        {"m9", "1980.05.17."},      {"m10", "Tóth Erzsébet"},
        {"m11", "Kőszeg"},          {"m12", "9730 Kőszeg, Várkör 12."},
        {"datum", "2024.06.03."},   {"azon", "1983396A"},
    };
    return v;
}

// VA_TEST_DATA_DIR is joined to "/" by adjacent-literal concatenation, so it must be defined at
// compile time as a quoted string; the result is that folder plus the given file name.
QString golden(const char* name) {
    return QStringLiteral(VA_TEST_DATA_DIR "/") + name;
}

// Every channel of every pixel within tolerance, except for at most a few pixels where
// font rasterizers of different versions may differ.
::testing::AssertionResult closeTo(const QImage& actualImage, const QString& goldenFile) {
    // When the variable is exactly 1, the rendering is written over the golden file and then
    // compared with itself. The check then fails only if the PNG cannot be written or the picture
    // is nearly blank.
    if (qEnvironmentVariableIntValue("VA_UPDATE_GOLDEN") == 1) {
        QImage out = actualImage;
        // The Description text chunk is stored in the PNG, so the file itself says how it is
        // regenerated.
        out.setText("Description", "VA0602 certificate test rendering; rewrite with VA_UPDATE_GOLDEN=1");
        if (!out.save(goldenFile, "PNG"))
            return ::testing::AssertionFailure() << "cannot write " << goldenFile.toStdString();
    }
    // Both pictures go to RGB32 so each scan line can be read as a QRgb array of the same layout,
    // whatever format the PNG or the renderer produced.
    const QImage expected = QImage(goldenFile).convertToFormat(QImage::Format_RGB32);
    const QImage actual = actualImage.convertToFormat(QImage::Format_RGB32);
    // A missing or unreadable file loads as a null QImage and is reported here rather than as a
    // size mismatch.
    if (expected.isNull())
        return ::testing::AssertionFailure() << "no golden picture " << goldenFile.toStdString();
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure()
               << "size " << actual.width() << "x" << actual.height() << " instead of " << expected.width()
               << "x" << expected.height();
    // A channel may differ by up to 32 of 255 before its pixel counts as off: red 200 against 230
    // passes, 200 against 233 does not.
    constexpr int tolerance = 32;
    long off = 0, inked = 0;
    for (int y = 0; y < actual.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const auto* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            // Dark pixels of the golden picture (gray below 128) are counted on every pixel,
            // matched or not, to catch a stored picture that has lost its content.
            if (qGray(e[x]) < 128) ++inked;
            if (std::abs(qRed(a[x]) - qRed(e[x])) > tolerance ||
                std::abs(qGreen(a[x]) - qGreen(e[x])) > tolerance ||
                std::abs(qBlue(a[x]) - qBlue(e[x])) > tolerance)
                ++off;
        }
    }
    constexpr long allowed = 8;
    // With fewer than 1000 dark pixels the comparison proves little, so it fails even when no
    // pixel differs.
    if (inked < 1000) return ::testing::AssertionFailure() << "the golden picture is nearly blank";
    if (off > allowed)
        return ::testing::AssertionFailure() << off << " pixels differ (at most " << allowed << " may)";
    return ::testing::AssertionSuccess();
}

// The failure is recorded, but the test goes on with an empty program path.
QString tool(const char* name) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    EXPECT_FALSE(path.isEmpty()) << name << " is missing (poppler-utils)";
    return path;
}

// Members initialise in declaration order, so report exists before prepareCertificate fills it and
// pages is bound; dir gives each test its own temporary folder.
struct CertificateRender : ::testing::Test {
    // Runs once for the whole suite, before the first fixture object calls prepareCertificate in
    // its member initialiser.
    static void SetUpTestSuite() { report::installQtLayoutCanvas(); }
    report::Report report;
    report::PreviewPages& pages = app::prepareCertificate(report, values());
    QTemporaryDir dir;
};

TEST_F(CertificateRender, PageAtFullSizeMatchesTheStoredPicture) {
    // Page 0 at scale 1.0 comes out 794 by 1123 pixels, A4 at 96 dpi: 210 mm / 25.4 × 96 ≈ 794 and
    // 297 mm gives ≈ 1123.
    const QImage image = app::renderPageImage(pages, 0, 1.0);
    EXPECT_EQ(image.size(), QSize(794, 1123));
    EXPECT_TRUE(closeTo(image, golden("certificate_100.png")));
}

TEST_F(CertificateRender, PdfReadBackMatchesTheStoredPicture) {
    const QString pdf = dir.filePath("c.pdf");
    // The PDF is written at 600 dpi, then rasterized back at 96 dpi so it has the same pixel size
    // as the direct rendering, and is compared with its own golden picture.
    app::writePdf(pages, pdf, 600);
    QProcess p;
    // -singlefile drops pdftoppm's page-number suffix, so the output is exactly page.png in the
    // temporary folder.
    p.start(tool("pdftoppm"), {"-r", "96", "-png", "-singlefile", pdf, dir.filePath("page")});
    // A hung tool fails the test after a minute instead of blocking it.
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QImage image(dir.filePath("page.png"));
    EXPECT_EQ(image.size(), QSize(794, 1123));
    EXPECT_TRUE(closeTo(image, golden("certificate_pdf_96.png")));
}

TEST_F(CertificateRender, PdfTextHoldsEveryFilledValue) {
    const QString pdf = dir.filePath("c.pdf");
    app::writePdf(pages, pdf, 600);
    QProcess p;
    // With "-" as the output file, pdftotext writes to standard output; UTF-8 keeps the accented
    // letters comparable with the QString values.
    p.start(tool("pdftotext"), {"-enc", "UTF-8", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // simplified() folds line breaks and runs of whitespace into single spaces, so a value broken
    // across PDF lines still matches.
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    for (const auto& [name, value] : values()) {
        EXPECT_TRUE(text.contains(QString::fromStdString(value))) << name << ": " << value;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("MUNKÁLTATÓI IGAZOLÁS")));
    // The fonts go in as subsets of the characters used: whole font files would be several
    // hundred kilobytes.
    EXPECT_LT(QFile(pdf).size(), 100 * 1024);
}

TEST(CertificateValues, FileLinesAndMissingEquals) {
    // CRLF line ends, a comment line and an empty line are all accepted, and only the first '='
    // splits a line, so m7 keeps its second '='.
    std::istringstream in("# comment\r\nm1=Kő Kft.\r\n\r\nm7=1 000=x\n");
    const app::FieldValues v = app::readFieldValues(in);
    EXPECT_EQ(v.at("m1"), "Kő Kft.");
    EXPECT_EQ(v.at("m7"), "1 000=x");
    EXPECT_EQ(v.size(), 2u);
    // One line without '=' makes the whole read throw, even after a good line.
    std::istringstream bad("m1=a\nm2\n");
    EXPECT_THROW(app::readFieldValues(bad), std::runtime_error);
    report::Report report;
    // A value holding U+263A makes prepareCertificate throw instead of rendering.
    EXPECT_THROW(app::prepareCertificate(report, {{"m3", "Kovács \u263A"}}), std::runtime_error);
}

}  // namespace
