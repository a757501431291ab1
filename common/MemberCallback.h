#pragma once
// A callback bound to an object and one of its member operations that takes no argument
// and returns an integer. Dialogs, the map view and the unit panel report to their frame
// through these.

template <class T>
class MemberCallbackFor;

class MemberCallback {
public:
    virtual ~MemberCallback() = default;
    virtual int Invoke() = 0;
};

template <class T>
class MemberCallbackFor final : public MemberCallback {
public:
    using Operation = int (T::*)();
    MemberCallbackFor(T* target, Operation operation) : target_(target), operation_(operation) {}
    int Invoke() override { return (target_->*operation_)(); }

private:
    T* target_;
    Operation operation_;
};
