// The error numbers by which failures of the disk, the printer and the
// screen, and faults in the data files, are known in every program.
#pragma once

namespace grx {

namespace err {
inline constexpr int kSubscript = 9;       // a table would overflow
inline constexpr int kTypeMismatch = 13;   // a data file holds nonsense
inline constexpr int kPrinterTimeout = 24;
inline constexpr int kPrinterFault = 25;
inline constexpr int kFileNotFound = 53;
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kFileExists = 58;    // two files answer to one name
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadFileName = 64;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kMediaError = 72;
inline constexpr int kPathAccess = 75;
}  // namespace err

}  // namespace grx
