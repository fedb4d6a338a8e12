// Lists /dev: a ttyS port counts only when its driver knows a UART behind it, since the
// kernel makes those nodes whether or not the hardware exists.
#include "serial_discovery.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>

#include <algorithm>

#include "common/unique_fd.h"

namespace zor::visalib {

std::vector<std::string> SerialPorts() {
  std::vector<std::string> ports;
  DIR* dev = ::opendir("/dev");
  if (dev == nullptr) return ports;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dev)) names.emplace_back(entry->d_name);
  ::closedir(dev);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (name.compare(0, 4, "ttyS") == 0 && name.size() > 4 &&
        name.find_first_not_of("0123456789", 4) == std::string::npos) {
      const UniqueFd port(::open(("/dev/" + name).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
      if (!port) continue;
      serial_struct info{};
      const bool present = ::ioctl(port.get(), TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
      if (present) ports.push_back("ASRL" + std::to_string(std::stoul(name.substr(4)) + 1) + "::INSTR");
    } else if (name.compare(0, 6, "ttyUSB") == 0 || name.compare(0, 6, "ttyACM") == 0) {
      ports.push_back("ASRL/dev/" + name + "::INSTR");
    }
  }
  return ports;
}

}  // namespace zor::visalib
