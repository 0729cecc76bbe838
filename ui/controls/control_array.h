#pragma once
// Controls of one kind that share their handlers, each known by its index.
// Elements laid out with the window are added to the array as it is built.
// Element 0 serves as the template for elements loaded at run time: a new
// element takes its properties and starts hidden. Handlers receive the index
// of the element the event happened on.

#include <functional>
#include <map>

template <class Control>
class ControlArray {
public:
    // An array whose elements are all added with Add.
    ControlArray() = default;
    // An array that starts from its template, element 0.
    explicit ControlArray(Control& element0) { Add(0, element0); }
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

    // Adds an element laid out with the window at index. An index in use
    // keeps its element.
    void Add(int index, Control& element)
    {
        if (elements_.emplace(index, &element).second)
            Wire(element, index);
    }

    // Loads a new element at index, a hidden copy of element 0. An index in
    // use keeps its element.
    Control& Load(int index)
    {
        if (Control* existing = (*this)(index))
            return *existing;
        Control* element = elements_.at(0)->Clone();
        Add(index, *element);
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
    std::function<void(int index, int button, int x, int y)> MouseUp;

private:
    // Passes the element's events to the array's handlers, for the kinds of
    // control that have them.
    void Wire(Control& element, int index)
    {
        if constexpr (requires { element.MouseUp; })
            element.MouseUp = [this, index](int button, int x, int y) {
                if (MouseUp)
                    MouseUp(index, button, x, y);
            };
    }

    std::map<int, Control*> elements_;
};
