#include <cerrno>

#include "core/file_access.h"
#include "core/palette_codec.h"

namespace palvix::file_access {

int InOutErrorCodeFromErrno(int error) {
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
    return error;
  }
}

} // namespace palvix::file_access
