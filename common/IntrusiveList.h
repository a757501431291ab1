#pragma once
// The program's list: nodes hold a copy of the payload with next and prev links. The
// tail's next is null; the head's prev is the tail, so appending costs one step and the
// list can be walked backwards from the tail. The list owns its nodes; copying a list
// copies every payload (payloads that own lists of their own are copied deeply).

#include <cstddef>
#include <iterator>
#include <utility>

template <class T>
class IntrusiveList {
public:
    struct Node {
        template <class... Args>
        explicit Node(Args&&... args) : value(std::forward<Args>(args)...) {}
        T value;
        Node* next = nullptr;
        Node* prev = nullptr; // the head's prev is the tail
    };

    template <class NodePtr, class Ref>
    class Iter {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::remove_reference_t<Ref>*;
        using reference = Ref;
        Iter() = default;
        explicit Iter(NodePtr n) : node_(n) {}
        Ref operator*() const { return node_->value; }
        pointer operator->() const { return &node_->value; }
        Iter& operator++() {
            node_ = node_->next;
            return *this;
        }
        Iter operator++(int) {
            Iter old = *this;
            node_ = node_->next;
            return old;
        }
        bool operator==(const Iter& o) const { return node_ == o.node_; }
        NodePtr node() const { return node_; }

    private:
        NodePtr node_ = nullptr;
    };
    using iterator = Iter<Node*, T&>;
    using const_iterator = Iter<const Node*, const T&>;

    IntrusiveList() = default;
    ~IntrusiveList() { Clear(); }
    IntrusiveList(const IntrusiveList& other) { AppendAll(other); }
    IntrusiveList(IntrusiveList&& other) noexcept : head_(std::exchange(other.head_, nullptr)) {}
    IntrusiveList& operator=(const IntrusiveList& other) {
        if (this != &other) {
            IntrusiveList copy(other);
            Swap(copy);
        }
        return *this;
    }
    IntrusiveList& operator=(IntrusiveList&& other) noexcept {
        if (this != &other) {
            Clear();
            head_ = std::exchange(other.head_, nullptr);
        }
        return *this;
    }
    void Swap(IntrusiveList& other) noexcept { std::swap(head_, other.head_); }

    Node* Head() const { return head_; }
    Node* Tail() const { return head_ ? head_->prev : nullptr; }
    // The node before `node`, or null for the head.
    Node* Previous(const Node* node) const { return node == head_ ? nullptr : node->prev; }
    bool IsEmpty() const { return head_ == nullptr; }
    std::size_t Count() const {
        std::size_t n = 0;
        for (const Node* p = head_; p; p = p->next)
            ++n;
        return n;
    }
    // The node at a 0-based index, or null.
    Node* At(std::size_t index) const {
        Node* p = head_;
        while (p && index--)
            p = p->next;
        return p;
    }

    template <class... Args>
    Node* Append(Args&&... args) {
        Node* n = new Node(std::forward<Args>(args)...);
        n->prev = n;
        if (!head_) {
            head_ = n;
        } else {
            Node* tail = head_->prev;
            tail->next = n;
            n->prev = tail;
            head_->prev = n;
        }
        return n;
    }

    // Appends a copy of every payload of another list, in order.
    void AppendAll(const IntrusiveList& other) {
        if (&other == this) {
            IntrusiveList copy(other);
            AppendAll(copy);
            return;
        }
        for (const Node* p = other.head_; p; p = p->next)
            Append(p->value);
    }

    template <class... Args>
    Node* PushFront(Args&&... args) {
        if (!head_)
            return Append(std::forward<Args>(args)...);
        Node* n = new Node(std::forward<Args>(args)...);
        n->next = head_;
        n->prev = head_->prev;
        head_->prev = n;
        head_ = n;
        return n;
    }

    // Inserts before `before`; a null node appends.
    template <class... Args>
    Node* InsertBefore(Node* before, Args&&... args) {
        if (!before)
            return Append(std::forward<Args>(args)...);
        if (before == head_)
            return PushFront(std::forward<Args>(args)...);
        Node* n = new Node(std::forward<Args>(args)...);
        n->prev = before->prev;
        n->next = before;
        before->prev->next = n;
        before->prev = n;
        return n;
    }

    // Moves a node of this list to just before `before` (null: to the tail) by relinking
    // it, so pointers to the node stay valid.
    void MoveBefore(Node* node, Node* before) {
        if (node == before)
            return;
        Unlink(node);
        if (!head_) {
            node->prev = node;
            head_ = node;
        } else if (!before) {
            Node* tail = head_->prev;
            tail->next = node;
            node->prev = tail;
            head_->prev = node;
        } else if (before == head_) {
            node->next = head_;
            node->prev = head_->prev;
            head_->prev = node;
            head_ = node;
        } else {
            node->prev = before->prev;
            node->next = before;
            before->prev->next = node;
            before->prev = node;
        }
    }

    // Unlinks a node of this list and returns its payload.
    T Take(Node* node) {
        Unlink(node);
        T value = std::move(node->value);
        delete node;
        return value;
    }

    // Unlinks and frees a node of this list.
    void Remove(Node* node) {
        Unlink(node);
        delete node;
    }

    void Clear() {
        Node* p = head_;
        head_ = nullptr;
        while (p) {
            Node* next = p->next;
            delete p;
            p = next;
        }
    }

    iterator begin() { return iterator(head_); }
    iterator end() { return iterator(); }
    const_iterator begin() const { return const_iterator(head_); }
    const_iterator end() const { return const_iterator(); }

private:
    void Unlink(Node* node) {
        if (node == head_) {
            Node* next = node->next;
            if (next)
                next->prev = node->prev; // the tail
            head_ = next;
        } else {
            Node* pred = node->prev;
            pred->next = node->next;
            if (node->next)
                node->next->prev = pred;
            else
                head_->prev = pred; // node was the tail
        }
        node->next = nullptr;
        node->prev = nullptr;
    }

    Node* head_ = nullptr;
};

// A list of item pointers that it does not own.
template <class T>
using PtrList = IntrusiveList<T*>;
