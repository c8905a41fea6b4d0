#include "core/file/io_error_code.h"
#include "core/file/in_out_error.h"

#include <cerrno>
#include <optional>
#include <string>

namespace palvix::file_access {

namespace {

// The runtime's code for the system errors that have one.
std::optional<int> OwnCode(int error) {
  switch (error) {
  case ENOENT:
  case ENOTDIR: // a missing folder on the way to the file
    return 2;
  case ENAMETOOLONG:
  case EINVAL:
  case EILSEQ:
    return 3;
  case EMFILE:
  case ENFILE:
    return 4;
  case EACCES:
  case EPERM:
  case EROFS:
  case EISDIR:
    return 5;
  case ENOSPC:
#ifdef EDQUOT
  case EDQUOT:
#endif
    return DiskFullCode;
  default:
    return std::nullopt;
  }
}

} // namespace

int InOutErrorCodeFromErrno(int error) { return OwnCode(error).value_or(error); }

EInOutError InOutErrorFromErrno(int error) {
  if (const std::optional<int> code = OwnCode(error))
    return EInOutError(*code);
  return EInOutError(error, "I/O error " + std::to_string(error));
}

} // namespace palvix::file_access
