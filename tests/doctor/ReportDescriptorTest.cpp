// Whether a HID report descriptor declares a vendor-defined usage page, for the doctor's list
// of devices that may be the keyboard under other ids; descriptors cut short end the reading.
#include "doctor/UsbTree.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

TEST(ReportDescriptor, FindsAVendorDefinedUsagePage) {
  struct Case {
    const char* what;
    std::string descriptor;
    bool vendorDefined;
  };
  const Case cases[] = {
      {"vendor page, two bytes", std::string("\x06\x00\xff\x09\x01\xa1\x01\xc0", 8), true},
      {"vendor page at its top", std::string("\x06\xff\xff", 3), true},
      {"generic desktop keyboard", std::string("\x05\x01\x09\x06\xa1\x01\xc0", 7), false},
      {"vendor page after a keyboard collection",
       std::string("\x05\x01\x09\x06\xa1\x01\xc0\x06\x01\xff\x09\x01", 12), true},
      {"vendor page as four bytes", std::string("\x07\x00\xff\x00\x00", 5), true},
      {"a page beyond 16 bits", std::string("\x07\x00\xff\x01\x00", 5), false},
      {"a usage, not a usage page, of 0xff00", std::string("\x0a\x00\xff", 3), false},
      {"vendor page cut short", std::string("\x06\x00", 2), false},
      {"vendor page behind a long item", std::string("\xfe\x02\x10\x06\x00\x06\x00\xff", 8), true},
      {"vendor page bytes inside a long item's data", std::string("\xfe\x03\x10\x06\x00\xff", 6),
       false},
      {"a long item cut short", std::string("\xfe", 1), false},
      {"empty", std::string(), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(declaresVendorUsagePage(c.descriptor), c.vendorDefined) << c.what;
}

}  // namespace
}  // namespace kb
