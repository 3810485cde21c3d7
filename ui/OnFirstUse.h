// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A window made on its first use, reached through a handle that stands
// where a pointer to it would: the first dereference or conversion makes
// the window with the maker its owner gave. Before the owner gives one, and
// after it takes it back, the handle is nullptr.

#include <functional>

namespace tarvel {

template <typename Fenster>
class OnFirstUse {
public:
    // The owner's: the maker makes the window, keeps it and returns it.
    void setMaker(std::function<Fenster*()> maker)
    {
        m_maker = std::move(maker);
        m_fenster = nullptr;
    }
    // The owner's, before it destroys the window.
    void reset()
    {
        m_maker = nullptr;
        m_fenster = nullptr;
    }

    // Whether the window is there yet; never makes it.
    bool isMade() const { return m_fenster != nullptr; }

    Fenster* get()
    {
        if (!m_fenster && m_maker)
            m_fenster = m_maker();
        return m_fenster;
    }
    Fenster* operator->() { return get(); }
    Fenster& operator*() { return *get(); }
    // Implicit: the handle stands where a pointer stood.
    operator Fenster*() { return get(); }

private:
    std::function<Fenster*()> m_maker;
    Fenster* m_fenster = nullptr;
};

} // namespace tarvel
