#pragma once
// A fixed-size array kept on the heap, for buffers too large to sit inside
// an object that may live on the stack. Indexes like std::array.
#include <array>
#include <cstddef>
#include <memory>

template <typename T, std::size_t N>
class HeapArray {
  public:
    HeapArray() : m_p(std::make_unique<std::array<T, N>>()) {}  // value-initialised: zeros

    T& operator[](std::size_t i) { return (*m_p)[i]; }
    const T& operator[](std::size_t i) const { return (*m_p)[i]; }
    T& at(std::size_t i) { return m_p->at(i); }
    const T& at(std::size_t i) const { return m_p->at(i); }
    static constexpr std::size_t size() { return N; }
    auto begin() { return m_p->begin(); }
    auto end() { return m_p->end(); }
    auto begin() const { return m_p->cbegin(); }
    auto end() const { return m_p->cend(); }

  private:
    std::unique_ptr<std::array<T, N>> m_p;
};
