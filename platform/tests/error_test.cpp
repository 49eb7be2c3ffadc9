/*
 * Pins the program's error number for each listed errno value, and checks that ThrowSystemError
 * puts that number, the location and the file name into the GrxError it throws.
 */
#include <cerrno>

#include <gtest/gtest.h>

#include "platform/error.h"

namespace grx {
namespace {

struct ErrnoCase {
  int e;
  int number;
};

class ErrnoMapping : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(ErrnoMapping, GivesTheProgramsNumber) {
  EXPECT_EQ(ErrorNumberFromErrno(GetParam().e), GetParam().number) << "errno " << GetParam().e;
}

// Several errno values share one number, so the cause can't be read back from it. Even 0 gets a
// number, 75, as EISDIR and EMFILE do.
INSTANTIATE_TEST_SUITE_P(AllKnown, ErrnoMapping,
                         ::testing::Values(ErrnoCase{ENOENT, 53}, ErrnoCase{ENOTDIR, 53}, ErrnoCase{ENOSPC, 61},
                                           ErrnoCase{EDQUOT, 61}, ErrnoCase{EFBIG, 61}, ErrnoCase{EINVAL, 64},
                                           ErrnoCase{ENAMETOOLONG, 64}, ErrnoCase{EILSEQ, 64},
                                           ErrnoCase{EACCES, 70}, ErrnoCase{EPERM, 70}, ErrnoCase{EROFS, 70},
                                           ErrnoCase{ENXIO, 71}, ErrnoCase{ENODEV, 71}, ErrnoCase{ENOMEDIUM, 71},
                                           ErrnoCase{EIO, 72}, ErrnoCase{EBUSY, 55}, ErrnoCase{ETXTBSY, 55},
                                           ErrnoCase{EISDIR, 75}, ErrnoCase{EMFILE, 75}, ErrnoCase{0, 75}));

TEST(ThrowSystemError, CarriesNumberLocationAndWhatFailed) {
  try {
    ThrowSystemError(ENOSPC, "REPORT.TXT", 40);
    // Without this, a call that returned normally would skip the checks in the handler and pass.
    FAIL() << "no exception";
  } catch (const GrxError& e) {
    EXPECT_EQ(e.number(), 61);
    EXPECT_EQ(e.location(), 40);
    // Looks for the name only, leaving the wording around it free.
    EXPECT_NE(e.detail().find("REPORT.TXT"), std::string::npos);
  }
}

}  // namespace
}  // namespace grx
