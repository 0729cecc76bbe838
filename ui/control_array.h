#pragma once
// Controls of one kind that share their handlers, each known by its index.
// Element 0 is laid out with the window and serves as the template: a new
// element takes its properties and starts hidden. Handlers receive the index
// of the element the event happened on.

#include <functional>
#include <map>

template <class Control>
class ControlArray {
public:
    explicit ControlArray(Control& element0) { elements_.emplace(0, &element0); }
    // Elements call back into their array, so it stays where it was made.
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    // The number of loaded elements, element 0 included.
    int Count() const { return static_cast<int>(elements_.size()); }

    // The element at index, or nullptr when none is loaded there.
    Control* operator()(int index) const
    {
        const auto found = elements_.find(index);
        return found == elements_.end() ? nullptr : found->second;
    }

    // Loads a new element at index, a hidden copy of element 0. An index in
    // use keeps its element.
    Control& Load(int index)
    {
        if (Control* existing = (*this)(index))
            return *existing;
        Control* element = elements_.at(0)->Clone();
        elements_.emplace(index, element);
        Wire(*element, index);
        return *element;
    }

    // Visits every loaded element in the order of their indices.
    template <class Visit>
    void ForEach(Visit visit) const
    {
        for (const auto& [index, element] : elements_)
            visit(*element);
    }

    // Runs for a mouse release on any element, with its index.
    std::function<void(int index, int button, int shift, int x, int y)> MouseUp;

private:
    void Wire(Control& element, int index)
    {
        element.MouseUp = [this, index](int button, int shift, int x, int y) {
            if (MouseUp)
                MouseUp(index, button, shift, x, y);
        };
    }

    std::map<int, Control*> elements_;
};
