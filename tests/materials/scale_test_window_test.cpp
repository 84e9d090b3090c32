// The scale test window's label and the lines it lists from the scale.
#include "materials/ScaleTest.h"

#include <gtest/gtest.h>

using namespace oe;

// The label is compared whole, so a change of any single character fails.
TEST(ScaleTestLabel, IsTheTestLabelByteForByte)
{
    EXPECT_EQ(ScaleTestLabel(), "~SD29.9^XA^MD30.0^PRA,A,A^FO220,200^BY3,3.0,100^B3N,N,140,N,N^FDPRINTPRINT^FS"
                                "^FO350,350^A0N,25,25^FDPRINTPRINT^FS^XZ");
}

TEST(ScaleLineCollector, ListsEachWholeLineTrimmed)
{
    struct Case {
        const char* name;
        QStringList pieces;
        QStringList lines;  // all lines listed, in order
        QString pending;
    };
    const Case cases[] = {
        {"one line with its unit", {"  12.5 lb\r\n"}, {"12.5 lb"}, ""},
        {"a line split over two polls waits for its end", {"  12.", "5 lb\r\n"}, {"12.5 lb"}, ""},
        {"text that begins with a carriage return adds nothing", {"\r\n"}, {}, ""},
        {"two lines in one poll", {"1.0 lb\r\n2.0 lb\r\n"}, {"1.0 lb", "2.0 lb"}, ""},
        {"a part line stays for the next poll", {"3.0 lb\r\n4."}, {"3.0 lb"}, "4."},
        {"a blank line lists nothing", {"   \r\n5 lb\r"}, {"5 lb"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh collector per case, so pending text from one case never reaches the next.
        ScaleLineCollector collector;
        QStringList got;
        // Pieces are fed in order, as successive polls would arrive, and the lines from every add
        // call are joined.
        for (const QString& piece : c.pieces)
            got << collector.add(piece);
        EXPECT_EQ(got, c.lines);
        // Whatever follows the last line end stays pending; the "5 lb\r" case shows a lone
        // carriage return also ends a line.
        EXPECT_EQ(collector.pending(), c.pending);
    }
}
