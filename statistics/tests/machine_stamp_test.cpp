// The machine stamp's cells of table 29 and the MAC reading.
#include "statistics/model/machine_stamp.h"

#include <gtest/gtest.h>

#include <memory>

#include "testing/fake_machine.h"
#include "testing/fakes.h"

namespace tervalo {
namespace {

class MachineStampTest : public ::testing::Test {
 protected:
  // Reads a stamp cell: column c, data row r of kStampTable in the fixture's image.
  double Cell(int c, int r) const { return image->at(kStampTable, c, r); }
  // An earlier stamp in every cell, so a cell left alone is seen.
  void StampEarlier() {
    // Fills columns 1 to 6 of data rows 1 to 5 with 7. Any cell a call leaves alone still reads 7
    // afterwards.
    for (int c = 1; c <= 6; ++c)
      for (int r = 1; r <= 5; ++r) image->at(kStampTable, c, r) = 7;
  }

  std::unique_ptr<TervaloImage> image = std::make_unique<TervaloImage>();
  testing_fakes::FakeMachineIdentity machine;
  testing_fakes::FakeMessageBoxes boxes;
};

TEST_F(MachineStampTest, FormatMacAddressWritesTheBytesAndGivesTheText) {
  // The six bytes go into row 2, columns 1 to 6. The returned text gives them as upper-case hex
  // pairs joined by dashes, with a trailing newline.
  EXPECT_EQ(FormatMacAddress(*image, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0xEF}), "00-1A-2B-3C-4D-EF\n");
  const double bytes[] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0xEF};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(Cell(i, 2), bytes[i - 1]) << i;
  // The image's Sum(1, 48) equals the sum of the written bytes, so no other cell changed. The zero
  // byte adds nothing to the sum.
  EXPECT_EQ(image->Sum(1, 48), 0x1A + 0x2B + 0x3C + 0x4D + 0xEF);  // nothing else written
}

TEST_F(MachineStampTest, ReadMacAddressOutcomes) {
  struct Case {
    const char* what;
    int error;
    std::optional<wb::MacAddress> mac;
    const char* text;
    bool cellsWritten;
    std::vector<std::string> messages;
  };
  // With an adapter, row 2 is written and its text returned. With no adapter, "" is returned and
  // nothing is written. With a list error, "0" is returned, nothing is written and one box shows
  // the error code.
  const Case cases[] = {
      {"an adapter", 0, wb::MacAddress{0x02, 0xFC, 0, 0, 0, 1}, "02-FC-00-00-00-01\n", true, {}},
      {"no Ethernet adapter", 0, std::nullopt, "", false, {}},
      {"an unreadable list", 13, std::nullopt, "0", false, {"GetAdaptersInfo failed. err=13"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StampEarlier();
    boxes.shown.clear();
    machine.adapterError = c.error;
    machine.mac = c.mac;
    EXPECT_EQ(ReadMacAddress(*image, machine, boxes), c.text);
    EXPECT_EQ(boxes.Texts(), c.messages);
    EXPECT_EQ(Cell(2, 2), c.cellsWritten ? 0xFC : 7);
    EXPECT_EQ(Cell(6, 2), c.cellsWritten ? 1 : 7);
    EXPECT_EQ(Cell(1, 3), 7);  // the address is not the MAC reading's
  }
}

TEST_F(MachineStampTest, AddressText) {
  EXPECT_EQ(FormatIpv4Address({192, 0, 2, 2}), "192.0.2.2");
  EXPECT_EQ(FormatIpv4Address({255, 255, 0, 10}), "255.255.0.10");
}

TEST_F(MachineStampTest, TheSendStampFillsEveryCell) {
  StampEarlier();
  // The stamp puts 100 in row 1 column 1 and the MAC in row 2. It puts the fake machine's address
  // in row 3, columns 1 to 4. Row 4 gets day, month and year, and row 5 gets hour and minute.
  WriteSendStamp(*image, machine, boxes, wb::Date{2026, 10, 13}, wb::TimeOfDay{9, 5, 59});
  EXPECT_EQ(Cell(1, 1), 100);
  EXPECT_EQ(Cell(2, 1), 7);
  const double mac[] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0xEF};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(Cell(i, 2), mac[i - 1]) << i;
  const double address[] = {10, 20, 30, 140};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Cell(i, 3), address[i - 1]) << i;
  EXPECT_EQ(Cell(5, 3), 7);
  EXPECT_EQ(Cell(1, 4), 13);
  EXPECT_EQ(Cell(2, 4), 10);
  EXPECT_EQ(Cell(3, 4), 2026);
  EXPECT_EQ(Cell(1, 5), 9);
  EXPECT_EQ(Cell(2, 5), 5);
  EXPECT_EQ(Cell(3, 5), 7);  // seconds are not stamped
  EXPECT_TRUE(boxes.shown.empty());

  // A host name that does not resolve leaves the address as it was.
  machine.address.reset();
  // With no address from the machine, row 3 keeps what WriteAddress put there, while the date row
  // still updates to day 2.
  MachineStamp(*image).WriteAddress({1, 2, 3, 4});
  WriteSendStamp(*image, machine, boxes, wb::Date{2026, 11, 2}, wb::TimeOfDay{17, 45, 0});
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Cell(i, 3), i);
  EXPECT_EQ(Cell(1, 4), 2);
}

}  // namespace
}  // namespace tervalo
