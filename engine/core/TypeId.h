#pragma once
// A small number per type, for tables looked up often (a world's systems, a session's
// state) where comparing type names would cost a string comparison per entry. Numbers
// are handed out on first use, so they differ from run to run: never store them.
namespace engine {

class TypeId {
  public:
    template <class T>
    static int Of() {
        static const int id = Next();
        return id;
    }

  private:
    static int Next() {
        static int next = 0;
        return next++;
    }
};

}  // namespace engine
