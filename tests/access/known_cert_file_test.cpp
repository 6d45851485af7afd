/*
 * Tests the table of known certificates as it goes from the grid to XML and back, and compares
 * what the grid shows with what the image reader takes from the same document. A list ends at its
 * first blank certificate cell. The enable mark needs most care: a reset row starts checked, while
 * a loaded row is checked only if its attribute says so.
 */
#include "access/tls/known_cert_file.h"

#include <gtest/gtest.h>

#include "compiler/tables/iec61850_image.h"

namespace {

using namespace known_cert;
using platform::GridCells;
using platform::XmlDocument;

class Known_Cert_Table : public ::testing::Test {
protected:
    void SetUp() override {
        Setup_Known_Cert_Columns(grid);
        Reset_Known_Cert_Rows(grid);
    }
    // Writes the current grid into a new document each time, so no earlier output is mixed in.
    std::string written() {
        XmlDocument doc;
        Write_Known_Cert(grid, doc);
        return doc.to_string();
    }
    GridCells grid;
};

// The version comment comes after the root element, which keeps the element as the document's
// first node.
TEST_F(Known_Cert_Table, EmptyTableWritesRootAndCommentOnly) {
    EXPECT_EQ(written(), "<TLS_Server_Known_Cert/><!--SW_VERSION = 1.103-->");
}

TEST_F(Known_Cert_Table, ListEndsAtTheFirstBlankCertificateAndKeepsLeadingBlanks) {
    grid.set_cell(Col_Certificate, 1, "  -----BEGIN CERTIFICATE-----");
    grid.set_check_state(Col_Enable, 1, false);
    grid.set_cell(Col_Mnemonic, 1, "broker");
    // A blank and a tab still count as empty, so the list ends here and row 3 is not written. Row
    // 1 is unchecked yet still saved, with Enable "N", and its leading blanks are kept.
    grid.set_cell(Col_Certificate, 2, " \t ");
    grid.set_cell(Col_Certificate, 3, "lost");
    const std::string text = written();
    EXPECT_NE(text.find("<row Enable=\"N\" Certificate=\"  -----BEGIN CERTIFICATE-----\" Mnemonic=\"broker\"/>"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("lost"), std::string::npos);
}

TEST_F(Known_Cert_Table, RoundTripKeepsLineBreaksAndEnableDefaultsToSet) {
    // XML attribute normalisation reads raw line breaks as spaces. The text therefore mixes both
    // kinds of line end and is compared byte for byte after the trip.
    const std::string pem = "-----BEGIN CERTIFICATE-----\r\nMIIB\nAA==\n-----END CERTIFICATE-----";
    grid.set_cell(Col_Certificate, 1, pem);
    grid.set_cell(Col_Certificate, 2, "second");
    grid.set_check_state(Col_Enable, 2, false);
    XmlDocument doc;
    Write_Known_Cert(grid, doc);
    // Loading from the text into a second document tests the escaping and parsing, which reusing
    // the first one would bypass.
    XmlDocument loaded;
    ASSERT_TRUE(loaded.load_string(doc.to_string()));

    GridCells back;
    Setup_Known_Cert_Columns(back);
    Reset_Known_Cert_Rows(back);
    Load_Known_Cert(loaded, back);
    EXPECT_EQ(back.cell(Col_Certificate, 1), pem);
    EXPECT_TRUE(back.check_state(Col_Enable, 1));
    EXPECT_FALSE(back.check_state(Col_Enable, 2));
    // Row 3 was not in the file, so it still has the checked state from the reset.
    EXPECT_TRUE(back.check_state(Col_Enable, 3));
}

// A certificate shows trusted exactly when the image trusts it: only an
// Enable of exactly "Y" (the window writes nothing else) does.
TEST_F(Known_Cert_Table, AnEntryShowsTrustedExactlyWhenTheImageTrustsIt) {
    const struct {
        const char* enable;  // nullptr: no attribute
        bool trusted;
    } cases[] = {{"Y", true}, {nullptr, false}, {"N", false}, {"n", false}, {"y", false}, {"", false}, {" Y", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.enable ? c.enable : "(none)");
        // A null entry leaves the attribute out altogether, which is a different case from the
        // empty value further along the list.
        const std::string enable = c.enable ? std::string(" Enable=\"") + c.enable + "\"" : "";
        XmlDocument hand;
        ASSERT_TRUE(
            hand.load_string("<TLS_Server_Known_Cert><row Certificate=\"c\"" + enable + "/></TLS_Server_Known_Cert>"));
        GridCells back;
        Setup_Known_Cert_Columns(back);
        // The reset leaves row 1 checked, so an unchecked result can only come from the loader.
        // This is why the grid is rebuilt for each case.
        Reset_Known_Cert_Rows(back);
        Load_Known_Cert(hand, back);
        EXPECT_EQ(back.check_state(Col_Enable, 1), c.trusted) << "table";
        EXPECT_EQ(back.cell(Col_Mnemonic, 1), "");
        // The image reader gets the very same document: it returns one entry where the table shows
        // a check mark and none otherwise, so the two can't drift apart unnoticed.
        EXPECT_EQ(tables::Read_TLS_Known_Cert(hand).size(), c.trusted ? 1u : 0u) << "image";
    }
}

// The grid is not enlarged for a longer file: it keeps its header and ten rows, and c11 and c12
// are left out.
TEST_F(Known_Cert_Table, MoreThanTenEntriesFillTheTenRows) {
    std::string text = "<TLS_Server_Known_Cert>";
    for (int i = 1; i <= 12; ++i) text += "<row Certificate=\"c" + std::to_string(i) + "\"/>";
    text += "</TLS_Server_Known_Cert>";
    XmlDocument doc;
    ASSERT_TRUE(doc.load_string(text));
    Load_Known_Cert(doc, grid);
    EXPECT_EQ(grid.cell(Col_Certificate, 10), "c10");
    EXPECT_EQ(grid.row_count(), 11);
}

}  // namespace
