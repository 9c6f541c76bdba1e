#include <gtest/gtest.h>

#include "FormFields.h"
#include "ServerFixture.h"

TEST(CountryTable, LongestRangeWinsForBothAddressFamilies) {
  std::string error;
  auto table = srv::CountryTable::Parse(
      "# comment\n10.0.0.0/8 FR\n10.1.0.0/16 DE  # nearer\n2001:db8::/32 JP\n::1 US\n0.0.0.0/0 BR\n", error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(table->Lookup("10.2.3.4"), "FR");
  EXPECT_EQ(table->Lookup("10.1.3.4"), "DE");
  EXPECT_EQ(table->Lookup("::ffff:10.1.3.4"), "DE");
  EXPECT_EQ(table->Lookup("2001:db8:1::5"), "JP");
  EXPECT_EQ(table->Lookup("::1"), "US");
  EXPECT_EQ(table->Lookup("192.168.0.1"), "BR");
  EXPECT_EQ(table->Lookup("2002::1"), "");
  EXPECT_EQ(table->Lookup("not an address"), "");
}

TEST(CountryTable, NamesTheBadLine) {
  for (const char* text : {"10.0.0.0/8\n", "10.0.0.0/33 FR\n", "10.0.0/8 FR\n", "10.0.0.0/8 fr\n", "::/8 FR x\n"}) {
    std::string error;
    EXPECT_FALSE(srv::CountryTable::Parse(std::string("1.2.3.4 VN\n") + text, error)) << text;
    EXPECT_TRUE(error.starts_with("line 2: ")) << error;
  }
}
