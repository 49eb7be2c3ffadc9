/*
 * Turns a system errno into a GrxError: a switch picks the number that programs test, and the
 * throwing function adds the words.
 */
#include "platform/error.h"

#include <cerrno>
#include <cstring>

namespace grx {

int ErrorNumberFromErrno(int e) {
  switch (e) {
    case ENOENT:
    case ENOTDIR:
      return err::kFileNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // a file that may grow no further is a full disk to the user
      return err::kDiskFull;
    case EINVAL:
    case ENAMETOOLONG:
    case EILSEQ:
      return err::kBadFileName;
    case EACCES:
    case EPERM:
    case EROFS:
      return err::kPermissionDenied;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return err::kDiskNotReady;
    case EIO:
      return err::kMediaError;
    case EBUSY:
    case ETXTBSY:
      return err::kFileAlreadyOpen;
    default:
      // Any errno not listed above ends here, even 0, so the caller gets a number in every case.
      return err::kPathAccess;
  }
}

void ThrowSystemError(int e, const std::string& what, int location) {
  // EISDIR has no case in the switch, so it carries kPathAccess; only its wording is special.
  if (e == EISDIR) throw GrxError(ErrorNumberFromErrno(e), location, what + " is a folder where a file belongs");
  throw GrxError(ErrorNumberFromErrno(e), location, what + ": " + std::strerror(e));
}

}  // namespace grx
