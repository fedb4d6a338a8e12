// A simulated two-channel programmable DC power supply ("Zor Instruments ZDC-2030"): voltage
// level, current limit, over-voltage protection, a voltage range and an output switch per
// channel, a display text, and measurements that follow the settings and a resistive load.
//
// Channels are chosen by a trailing channel list, "(@1)" or "(@2)"; without one a command
// works on channel 1. Out-of-range values and settings that conflict leave the state as it
// was and put an error in the queue.
#pragma once

#include <array>
#include <string>

#include "simulator.h"

namespace zor::sim {

class DcPowerModel final : public Model {
 public:
  static constexpr int kChannels = 2;
  // The two voltage ranges (their upper ends) and the largest current each allows.
  static constexpr double kLowRange = 8.0;
  static constexpr double kHighRange = 30.0;
  static constexpr double kLowRangeCurrent = 5.0;
  static constexpr double kHighRangeCurrent = 3.0;
  static constexpr double kOvpMin = 1.0;
  static constexpr double kOvpMax = 33.0;

  DcPowerModel() { Reset(); }
  std::string Identity() const override { return "Zor Instruments,ZDC-2030,SIM0001,1.2.0"; }
  void Register(CommandTable& table) override;
  void Reset() override;

 private:
  struct Channel {
    double range = kHighRange;
    double voltage = 0.0;
    double current = 1.0;
    double ovp = kOvpMax;
    bool output = false;
    double loadOhms = 10.0;
  };
  // The channel a command names (0-based), or -1 after queueing an error.
  int ChannelOf(const Command& command, size_t listAt, Reply& reply) const;
  double MaxCurrent(const Channel& channel) const;
  // What the output delivers into its load: constant voltage until the current limit, then
  // constant current.
  double MeasuredVoltage(const Channel& channel) const;
  double MeasuredCurrent(const Channel& channel) const;
  // Registers a numeric setting and its query on one field of the channel.
  void AddSetting(CommandTable& table, const std::string& pattern,
                  bool (DcPowerModel::*apply)(Channel&, double, Reply&),
                  double Channel::*field);

  bool SetVoltage(Channel& channel, double value, Reply& reply);
  bool SetCurrent(Channel& channel, double value, Reply& reply);
  bool SetOvp(Channel& channel, double value, Reply& reply);
  bool SetRange(Channel& channel, double value, Reply& reply);
  bool SetLoad(Channel& channel, double value, Reply& reply);

  std::array<Channel, kChannels> channels_;
  std::string displayText_;
  long settingsReceived_ = 0;  // setting commands that reached the instrument, since power-on
};

}  // namespace zor::sim
