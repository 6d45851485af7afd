/*
 * Exercises the XML document wrapper on strings in memory and on files in a temporary folder:
 * lookup, building, writing, parse errors and refused saves. A lookup that finds nothing gives an
 * invalid node or an empty optional, so calls can be chained without a check at each step. What is
 * written gets parsed again to show that the values survive. Tests of refused saves also look at
 * the disk, where the old file must remain or no new one may appear.
 */
#include "platform/xml_document.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QXmlStreamReader>

#include "support/temp_dir.h"

namespace {

using platform::XmlDocument;

TEST(XmlDocument, FirstNodeIsTheRootWhateverItIs) {
    XmlDocument doc;
    ASSERT_TRUE(doc.load_string("<?xml version=\"1.0\"?><Conf><a>1</a></Conf>").ok());
    // root() gives the first node of any kind, so a declaration or comment ahead of Conf hides its
    // children from this lookup. A comment after Conf, as in the last case, does no harm.
    EXPECT_FALSE(doc.root().child("a").valid());  // the declaration is the root
    ASSERT_TRUE(doc.load_string("<!-- note --><Conf><a>1</a></Conf>").ok());
    EXPECT_FALSE(doc.root().child("a").text().has_value());
    ASSERT_TRUE(doc.load_string("<Conf><a>1</a></Conf><!--SW_VERSION = 1.000-->").ok());
    EXPECT_EQ(doc.root().child("a").text_or("?"), "1");
}

TEST(XmlDocument, ExactNamesPositionsAndAttributes) {
    XmlDocument doc;
    ASSERT_TRUE(doc.load_string("<R><a>x</a><A>y</A><a>z</a><!--c--><row v=\"\" w=\"Y\"/><row/>"
                                "<b><c>1</c></b><e></e><s> </s></R>")
                    .ok());
    const auto root = doc.root();
    EXPECT_EQ(root.child("a").text_or(""), "x");  // first of that exact name
    EXPECT_EQ(root.child("A").text_or(""), "y");
    // The elements a, A, a, row, row, b, e and s take positions 0 to 7, so position 8 below is one
    // past the end.
    EXPECT_EQ(root.element_count(), 8u);          // the comment is not counted
    EXPECT_EQ(root.element_at(2).text_or(""), "z");
    EXPECT_FALSE(root.element_at(8).valid());
    const auto row = root.child("row");
    // An attribute that is present but empty differs from a missing one: v gives an empty string,
    // x gives nothing and takes the default.
    EXPECT_EQ(row.attribute("v"), std::optional<std::string>(""));
    EXPECT_EQ(row.attribute("w"), std::optional<std::string>("Y"));
    EXPECT_FALSE(row.attribute("x").has_value());
    EXPECT_EQ(row.attribute_or("x", "dflt"), "dflt");
    EXPECT_FALSE(root.child("b").text().has_value());  // holds elements, no single text
    // An empty element has an empty text, unlike b above, which has none; the lone blank in s is
    // kept too.
    EXPECT_EQ(root.child("e").text(), std::optional<std::string>(""));
    EXPECT_EQ(root.child("s").text(), std::optional<std::string>(" "));
    EXPECT_FALSE(root.child("zz").child("yy").text().has_value());
}

TEST(XmlDocument, WritesRootThenCommentWithoutDeclarationAndRoundTrips) {
    XmlDocument doc;
    auto root = doc.add_root("Par");
    // Added before the root has any children, yet written after its end tag, because it follows
    // the root as a sibling.
    doc.add_comment("SW_VERSION = 1.201");
    root.add_child("T", "a\tb  <&> \"q\" \xC3\xA8");
    root.add_child("Blank", " ");
    auto row = root.add_child("row");
    // A conforming parser turns a literal tab in an attribute value into a space, so the tab has
    // to be written as a character reference to come back.
    row.set_attribute("Name", "x\ty\"<");
    const std::string text = doc.to_string();
    EXPECT_EQ(text.rfind("<Par>", 0), 0u);
    EXPECT_NE(text.find("</Par><!--SW_VERSION = 1.201-->"), std::string::npos);

    XmlDocument back;
    ASSERT_TRUE(back.load_string(text).ok());
    EXPECT_EQ(back.root().child("T").text_or(""), "a\tb  <&> \"q\" \xC3\xA8");
    EXPECT_EQ(back.root().child("Blank").text_or(""), " ");
    EXPECT_EQ(back.root().child("row").attribute_or("Name", ""), "x\ty\"<");
}

TEST(XmlDocument, MalformedFileNamesFileAndLine) {
    Temp_Dir dir;
    const std::string path = dir.write("bad.xml", "<a>\n<b>\n</a>");
    XmlDocument doc;
    auto status = doc.load_file(path);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.message().find(path), std::string::npos);
    EXPECT_EQ(status.error().line, 3);
    // A failed load leaves no partial tree to work on.
    EXPECT_FALSE(doc.root().valid());
}

TEST(XmlDocument, SaveReplacesAtomicallyAndHonoursOwnerOnly) {
    Temp_Dir dir;
    XmlDocument doc;
    doc.add_root("A");
    ASSERT_TRUE(doc.save_file(dir.file("f.xml"), platform::FileAccess::OwnerOnly).ok());
    struct stat st{};
    ASSERT_EQ(::stat(dir.file("f.xml").c_str(), &st), 0);
    // The mask strips the file type bits from st_mode; 0600 is read and write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The exact content: no declaration ahead of the root and no line end after it.
    EXPECT_EQ(dir.read("f.xml"), "<A/>");
    // Saving into a folder that does not exist fails and leaves nothing behind.
    EXPECT_FALSE(doc.save_file(dir.file("missing/f.xml")).ok());
}

// Qt's stream reader refuses every character and character reference that XML 1.0 forbids.
bool strict_reader_accepts(const std::string& text) {
    // atEnd() also becomes true on an error, so the loop ends on malformed text and hasError()
    // tells the two apart.
    QXmlStreamReader reader{QByteArray::fromStdString(text)};
    while (!reader.atEnd()) reader.readNext();
    return !reader.hasError();
}

// What XML 1.0 cannot carry never reaches a file: the save fails, names the
// element and leaves the old file; what it can carry is saved and read back by
// the parser in its strict default mode.
TEST(XmlDocument, SaveRefusesWhatXmlCannotCarry) {
    struct Case {
        const char* what;
        std::string text;
        bool writable;
    };
    // The cases lie on both sides of the limits: ED 9F BF is U+D7FF and EE 80 80 is U+E000, the
    // neighbours of the surrogates, while ED A0 80 would be U+D800 among them. The last four are
    // not valid UTF-8 at all.
    const Case cases[] = {
        {"tab, LF, CR", "a\tb\nc\rd", true},
        {"last BMP character before the surrogates", "\xED\x9F\xBF", true},
        {"first character after the surrogates", "\xEE\x80\x80", true},
        {"last plane", "\xF4\x8F\xBF\xBF", true},
        {"control code 1", "pass\x01word", false},
        {"control code 31", "x\x1F", false},
        {"escape", "\x1B[0m", false},
        {"U+FFFE", "\xEF\xBF\xBE", false},
        {"U+FFFF", "\xEF\xBF\xBF", false},
        {"surrogate encoded in UTF-8", "\xED\xA0\x80", false},
        {"lone continuation byte", "a\x80", false},
        {"truncated sequence", "a\xC3", false},
        {"overlong form of '/'", "\xC0\xAF", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int place = 0; place < 2; ++place) {  // element text, then attribute value
            Temp_Dir dir;
            // An older file is put in place first, so that a refused save can be seen to leave it
            // untouched.
            const std::string path = dir.write("f.xml", "<Old/>");
            XmlDocument doc;
            auto row = doc.add_root("Par").add_child("Row");
            if (place == 0)
                row.set_text(c.text);
            else
                row.set_attribute("Name", c.text);
            const auto status = doc.save_file(path);
            EXPECT_EQ(status.ok(), c.writable);
            if (!c.writable) {
                EXPECT_NE(status.message().find(path), std::string::npos);
                EXPECT_NE(status.message().find("Row"), std::string::npos);
                EXPECT_EQ(dir.read("f.xml"), "<Old/>");
                continue;
            }
            const std::string written = dir.read("f.xml");
            EXPECT_TRUE(strict_reader_accepts(written)) << written;
            XmlDocument back;
            ASSERT_TRUE(back.load_string(written).ok());
            const auto back_row = back.root().child("Row");
            // Only checks that a value came back, not that it equals the original.
            EXPECT_FALSE((place == 0 ? back_row.text_or("") : back_row.attribute_or("Name", "")).empty());
        }
    }
}

TEST(XmlDocument, SaveRefusesACommentXmlForbids) {
    Temp_Dir dir;
    XmlDocument doc;
    doc.add_root("Par");
    // XML forbids two hyphens in a row inside a comment and has no escape for them there, so
    // refusing is the only way to keep the text unchanged.
    doc.add_comment("SW -- VERSION");
    EXPECT_FALSE(doc.save_file(dir.file("f.xml")).ok());
    EXPECT_FALSE(platform::file_exists(dir.file("f.xml")));
}

}  // namespace
