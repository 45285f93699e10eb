#include "sdk/quillbex/Channel.h"

namespace Quillbex {

namespace {
std::uint32_t ReadChannelId(Native::Handle channelHandle) {
    std::uint32_t id = 0;
    Native::Check(Native::ChannelGetChannelId(channelHandle, id));
    return id;
}
}  // namespace

Channel::Channel(Passkey, Native::Handle channelHandle)
    : channelHandle_(channelHandle), channelId_(ReadChannelId(channelHandle)) {}

RawData Channel::GetRawData() {
    RawData data;
    Native::Check(Native::ChannelGetRawData(channelHandle_, data));
    isUsed_.store(true);
    return data;
}

}  // namespace Quillbex
