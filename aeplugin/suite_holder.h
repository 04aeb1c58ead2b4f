#pragma once
// A host suite held for exactly the time it is in use: acquired by name and version when the
// holder is made, released by the same name and version when it ends.
#include <cstdint>

#include "platform/aehost/suites.h"
#include "platform/aehost/window_suite.h"

class SuiteHolder {
 public:
  // Raises the integer 512 when the host does not have the suite.
  SuiteHolder(const char* name, std::int32_t version);
  ~SuiteHolder();
  SuiteHolder(const SuiteHolder&) = delete;
  SuiteHolder& operator=(const SuiteHolder&) = delete;

  const void* get() const { return suite_; }

 private:
  const char* name_;
  std::int32_t version_;
  const void* suite_ = nullptr;
};

template <class Table>
struct SuiteTraits;

#define TW_SUITE_TRAITS(Table, suite_name, suite_version)  \
  template <>                                               \
  struct SuiteTraits<Table> {                               \
    static constexpr const char* name = suite_name;         \
    static constexpr std::int32_t version = suite_version;  \
  }

TW_SUITE_TRAITS(aehost::UtilitySuite3, aehost::kUtilitySuite, 3);
TW_SUITE_TRAITS(aehost::CommandSuite1, aehost::kCommandSuite, 1);
TW_SUITE_TRAITS(aehost::RegisterSuite1, aehost::kRegisterSuite, 1);
TW_SUITE_TRAITS(aehost::FileImportManagerSuite2, aehost::kFileImportManagerSuite, 2);
TW_SUITE_TRAITS(aehost::ProjSuite2, aehost::kProjSuite, 2);
TW_SUITE_TRAITS(aehost::CompSuite6, aehost::kCompSuite, 6);
TW_SUITE_TRAITS(aehost::ItemSuite4, aehost::kItemSuite, 4);
TW_SUITE_TRAITS(aehost::LayerSuite7, aehost::kLayerSuite, 7);
TW_SUITE_TRAITS(aehost::FootageSuite3, aehost::kFootageSuite, 3);
TW_SUITE_TRAITS(aehost::StreamSuite4, aehost::kStreamSuite, 4);
TW_SUITE_TRAITS(aehost::KeyframeSuite1, aehost::kKeyframeSuite, 1);
TW_SUITE_TRAITS(aehost::KeyframeSuite2, aehost::kKeyframeSuite, 2);
TW_SUITE_TRAITS(aehost::EffectSuite1, aehost::kEffectSuite, 1);
TW_SUITE_TRAITS(aehost::AnsiSuite1, aehost::kAnsiSuite, 1);
TW_SUITE_TRAITS(aehost::WindowSuite1, aehost::kWindowSuite, aehost::kWindowSuiteVersion);

#undef TW_SUITE_TRAITS

// A holder that knows its table's type.
template <class Table>
class Suite : public SuiteHolder {
 public:
  Suite() : SuiteHolder(SuiteTraits<Table>::name, SuiteTraits<Table>::version) {}
  const Table* operator->() const { return static_cast<const Table*>(get()); }
};
