#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Pipstone {

/// The sending side of a WebSocket. Neither call destroys the handler before it returns.
class IFrameSink {
public:
    virtual ~IFrameSink() = default;

    virtual void Send(std::string frame) = 0;
    virtual void Close() = 0;
};

/// Speaks a protocol over one WebSocket, and ends with it.
class IFrameHandler {
public:
    virtual ~IFrameHandler() = default;

    virtual void OnFrame(std::string_view frame) = 0;
    /// A connection that does not sign in soon is closed.
    virtual bool IsSignedIn() const = 0;
};

using FrameHandlerFactory = std::function<std::unique_ptr<IFrameHandler>(IFrameSink& sink, std::string_view host)>;

} // namespace Pipstone
