/*
 * Implements the supply's SCPI commands. Register fills the command table with handlers that parse
 * a value and an optional trailing channel list, then pick the channel with ChannelOf. Each value
 * goes to a Set function, which checks it against the channel's other settings before storing it.
 * Queries print stored fields, or measurements derived from them and the channel's load. A refused
 * value leaves the channel unchanged and puts its error in the reply, and settingsReceived_ counts
 * only accepted settings and is not cleared by Reset.
 */
#include "dcpower_model.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "common/text.h"

namespace zor::sim {
namespace {

// A number parameter; false when it is missing or not a number.
bool Number(const Command& command, size_t index, double* out) {
  // Refuses an empty text and any trailing characters: "5V" and "" fail, while "5" and "5e-1"
  // pass.
  if (command.params.size() <= index) return false;
  const char* text = command.params[index].c_str();
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0') return false;
  *out = value;
  return true;
}

// Checks only the "(@" prefix, and ChannelOf checks the rest; a setting uses it to tell a channel
// list in first position from a missing value.
bool IsChannelList(const std::string& text) { return text.size() > 2 && text[0] == '(' && text[1] == '@'; }

// Numbers as an instrument prints them: enough digits to read back a setting exactly.
std::string Format(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace

void DcPowerModel::Reset() {
  for (Channel& channel : channels_) {
    const double load = channel.loadOhms;  // the load is wired, not set: *RST leaves it
    channel = Channel{};
    channel.loadOhms = load;
  }
  displayText_.clear();
}

int DcPowerModel::ChannelOf(const Command& command, size_t listAt, Reply& reply) const {
  // With no list at that position the command works on channel 1 (index 0). For "(@2)" the text
  // between "(@" and ")" is "2", giving index 1; "(@1,2)" and "(@3)" are refused.
  if (command.params.size() <= listAt) return 0;
  const std::string& list = command.params[listAt];
  if (!IsChannelList(list) || list.back() != ')') {
    reply.Error(-224, "Illegal parameter value");
    return -1;
  }
  const std::string number = list.substr(2, list.size() - 3);
  if (number == "1") return 0;
  if (number == "2") return 1;
  reply.Error(-224, "Illegal parameter value; no such channel");
  return -1;
}

double DcPowerModel::MaxCurrent(const Channel& channel) const {
  return channel.range == kLowRange ? kLowRangeCurrent : kHighRangeCurrent;
}

double DcPowerModel::MeasuredVoltage(const Channel& channel) const {
  if (!channel.output) return 0.0;
  // Example: 12 V set, a 1 A limit and a 10 ohm load give min(12, 1 × 10) = 10 V and 1 A; with 5 V
  // set they give 5 V and 0.5 A.
  return std::min(channel.voltage, channel.current * channel.loadOhms);
}

double DcPowerModel::MeasuredCurrent(const Channel& channel) const {
  if (!channel.output) return 0.0;
  return MeasuredVoltage(channel) / channel.loadOhms;
}

bool DcPowerModel::SetVoltage(Channel& channel, double value, Reply& reply) {
  // The range test comes first, so a value above both the range and the protection level reports
  // -222. With SetOvp this keeps voltage at or below ovp.
  if (value < 0.0 || value > channel.range) {
    reply.Error(-222, "Data out of range");
    return false;
  }
  if (value > channel.ovp) {
    reply.Error(-221, "Settings conflict; voltage above the protection level");
    return false;
  }
  channel.voltage = value;
  return true;
}

bool DcPowerModel::SetCurrent(Channel& channel, double value, Reply& reply) {
  // The ceiling follows the range: up to 5 A on the 8 V range, 3 A on the 30 V range.
  if (value < 0.0 || value > MaxCurrent(channel)) {
    reply.Error(-222, "Data out of range");
    return false;
  }
  channel.current = value;
  return true;
}

bool DcPowerModel::SetOvp(Channel& channel, double value, Reply& reply) {
  if (value < kOvpMin || value > kOvpMax) {
    reply.Error(-222, "Data out of range");
    return false;
  }
  // Refusing a level below the present voltage keeps voltage ≤ ovp from this side as well.
  if (value < channel.voltage) {
    reply.Error(-221, "Settings conflict; protection level below the voltage");
    return false;
  }
  channel.ovp = value;
  return true;
}

// Only the two ranges exist. Changing range brings the level and the current limit inside
// what the new range allows, as the front panel does.
bool DcPowerModel::SetRange(Channel& channel, double value, Reply& reply) {
  // Compared exactly: "8" and "30" parse to these doubles, but "8.5" is refused.
  if (value != kLowRange && value != kHighRange) {
    reply.Error(-224, "Illegal parameter value");
    return false;
  }
  channel.range = value;
  // Clamping only lowers values, so voltage ≤ ovp still holds. Example: 12 V and 3 A on the 30 V
  // range become 8 V and 3 A on the 8 V range, and 5 A on the 8 V range becomes 3 A on the 30 V
  // range.
  channel.voltage = std::min(channel.voltage, channel.range);
  channel.current = std::min(channel.current, MaxCurrent(channel));
  return true;
}

bool DcPowerModel::SetLoad(Channel& channel, double value, Reply& reply) {
  // Written as a negation so that NaN is refused along with zero and negative values; the
  // measurements divide by the load.
  if (!(value > 0.0)) {
    reply.Error(-222, "Data out of range");
    return false;
  }
  channel.loadOhms = value;
  return true;
}

void DcPowerModel::AddSetting(CommandTable& table, const std::string& pattern,
                              bool (DcPowerModel::*apply)(Channel&, double, Reply&),
                              double Channel::*field) {
  // The value comes first and the channel list second, so "VOLT (@2)" has no value and gets -109.
  // The count rises only when the Set function accepts the value.
  table.Add(pattern, [this, apply](const Command& c, Reply& r) {
    double value = 0.0;
    if (c.params.empty() || IsChannelList(c.params[0])) return r.Error(-109, "Missing parameter");
    if (!Number(c, 0, &value)) return r.Error(-104, "Data type error");
    const int at = ChannelOf(c, 1, r);
    if (at < 0) return;
    if ((this->*apply)(channels_[at], value, r)) ++settingsReceived_;
  });
  // The query takes only a channel list and prints the field that the member pointer names.
  table.Add(pattern + "?", [this, field](const Command& c, Reply& r) {
    const int at = ChannelOf(c, 0, r);
    if (at >= 0) r.Text(Format(channels_[at].*field));
  });
}

void DcPowerModel::Register(CommandTable& table) {
  AddSetting(table, "[SOURce]:VOLTage[:LEVel]", &DcPowerModel::SetVoltage, &Channel::voltage);
  AddSetting(table, "[SOURce]:CURRent[:LEVel]", &DcPowerModel::SetCurrent, &Channel::current);
  AddSetting(table, "[SOURce]:VOLTage:PROTection[:LEVel]", &DcPowerModel::SetOvp, &Channel::ovp);
  AddSetting(table, "[SOURce]:VOLTage:RANGe", &DcPowerModel::SetRange, &Channel::range);
  // The load is wiring, not a setting: a test hook that is not counted as one.
  table.Add("SIMulate:LOAD", [this](const Command& c, Reply& r) {
    double value = 0.0;
    if (!Number(c, 0, &value)) return r.Error(-104, "Data type error");
    const int at = ChannelOf(c, 1, r);
    if (at >= 0) SetLoad(channels_[at], value, r);
  });
  table.Add("SIMulate:LOAD?", [this](const Command& c, Reply& r) {
    const int at = ChannelOf(c, 0, r);
    if (at >= 0) r.Text(Format(channels_[at].loadOhms));
  });
  table.Add("OUTPut[:STATe]", [this](const Command& c, Reply& r) {
    if (c.params.empty() || IsChannelList(c.params[0])) return r.Error(-109, "Missing parameter");
    // Upper-casing makes "on", "On" and "ON" equal; only 1, 0, ON and OFF are accepted.
    const std::string word = text::UpperCase(c.params[0]);
    bool on = false;
    if (word == "1" || word == "ON") on = true;
    else if (word != "0" && word != "OFF") return r.Error(-224, "Illegal parameter value");
    const int at = ChannelOf(c, 1, r);
    if (at < 0) return;
    channels_[at].output = on;
    ++settingsReceived_;
  });
  table.Add("OUTPut[:STATe]?", [this](const Command& c, Reply& r) {
    const int at = ChannelOf(c, 0, r);
    if (at >= 0) r.Text(channels_[at].output ? "1" : "0");
  });
  table.Add("MEASure[:SCALar]:VOLTage[:DC]?", [this](const Command& c, Reply& r) {
    const int at = ChannelOf(c, 0, r);
    if (at >= 0) r.Text(Format(MeasuredVoltage(channels_[at])));
  });
  table.Add("MEASure[:SCALar]:CURRent[:DC]?", [this](const Command& c, Reply& r) {
    const int at = ChannelOf(c, 0, r);
    if (at >= 0) r.Text(Format(MeasuredCurrent(channels_[at])));
  });
  table.Add("DISPlay[:WINDow]:TEXT[:DATA]", [this](const Command& c, Reply& r) {
    if (c.params.size() != 1) return r.Error(-109, "Missing parameter");
    std::string text = c.params[0];
    // The text must arrive quoted: a quoted HELLO is stored as HELLO, with at most 32 characters
    // inside the quotes, and the query puts the quotes back.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return r.Error(-151, "Invalid string data");
    text = text.substr(1, text.size() - 2);
    if (text.size() > 32) return r.Error(-223, "Too much data");
    displayText_ = text;
    ++settingsReceived_;
  });
  table.Add("DISPlay[:WINDow]:TEXT[:DATA]?", [this](const Command&, Reply& r) { r.Text("\"" + displayText_ + "\""); });
  table.Add("DIAGnostic:SETTings:COUNt?", [this](const Command&, Reply& r) { r.Text(std::to_string(settingsReceived_)); });
}

}  // namespace zor::sim
