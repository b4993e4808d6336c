// Event<Args...>: handlers are called synchronously in subscription order. Subscribing returns a
// Subscription that removes the handler when it is destroyed, so a destroyed behaviour never receives
// a call. Handlers may be removed (or added) while the event is being raised: a removed handler is not
// called again, an added one is called from the next raise on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace internal {
struct EventCore {
    virtual ~EventCore() = default;
    virtual void Remove(std::uint64_t _Id) = 0;
};
} // namespace internal

// Move-only token of one handler; Reset() or destruction unsubscribes.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<internal::EventCore> _Core, std::uint64_t _Id)
        : m_Core(std::move(_Core)), m_Id(_Id) {}
    ~Subscription() { Reset(); }
    Subscription(Subscription&& _Other) noexcept : m_Core(std::move(_Other.m_Core)), m_Id(_Other.m_Id) {
        _Other.m_Id = 0;
    }
    Subscription& operator=(Subscription&& _Other) noexcept {
        if (this != &_Other) {
            Reset();
            m_Core = std::move(_Other.m_Core);
            m_Id = _Other.m_Id;
            _Other.m_Id = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Reset() {
        if (m_Id != 0) {
            if (auto core = m_Core.lock()) {
                core->Remove(m_Id);
            }
        }
        m_Core.reset();
        m_Id = 0;
    }
    [[nodiscard]] bool IsActive() const { return m_Id != 0 && !m_Core.expired(); }

private:
    std::weak_ptr<internal::EventCore> m_Core;
    std::uint64_t m_Id = 0;
};

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : m_Core(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler _Handler) {
        const std::uint64_t id = ++m_Core->nextId;
        m_Core->handlers.push_back({id, std::move(_Handler)});
        return Subscription(m_Core, id);
    }

    // Calls every handler present when the raise starts and still subscribed when its turn comes.
    void Invoke(Args... _Args) {
        std::shared_ptr<Core> core = m_Core; // the event may be destroyed by a handler
        const std::size_t count = core->handlers.size();
        ++core->raising;
        for (std::size_t i = 0; i < count && i < core->handlers.size(); ++i) {
            if (core->handlers[i].id == 0) {
                continue;
            }
            Handler handler = core->handlers[i].handler; // copy: the handler may unsubscribe itself
            handler(_Args...);
        }
        if (--core->raising == 0) {
            core->Compact();
        }
    }

    [[nodiscard]] bool HasHandlers() const {
        for (const auto& entry : m_Core->handlers) {
            if (entry.id != 0) {
                return true;
            }
        }
        return false;
    }
    [[nodiscard]] std::size_t HandlerCount() const {
        std::size_t n = 0;
        for (const auto& entry : m_Core->handlers) {
            n += entry.id != 0 ? 1 : 0;
        }
        return n;
    }
    void Clear() {
        for (auto& entry : m_Core->handlers) {
            entry.id = 0;
        }
        if (m_Core->raising == 0) {
            m_Core->Compact();
        }
    }

private:
    struct Entry {
        std::uint64_t id = 0;
        Handler handler;
    };
    struct Core : internal::EventCore {
        std::vector<Entry> handlers;
        std::uint64_t nextId = 0;
        int raising = 0;

        void Remove(std::uint64_t _Id) override {
            for (auto& entry : handlers) {
                if (entry.id == _Id) {
                    entry.id = 0;
                }
            }
            if (raising == 0) {
                Compact();
            }
        }
        void Compact() {
            std::erase_if(handlers, [](const Entry& e) { return e.id == 0; });
        }
    };
    std::shared_ptr<Core> m_Core;
};

} // namespace engine
