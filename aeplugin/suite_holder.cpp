#include "aeplugin/suite_holder.h"

#include "aeplugin/ae_exception.h"
#include "aeplugin/plugin_state.h"

SuiteHolder::SuiteHolder(const char* name, std::int32_t version) : name_(name), version_(version) {
  const aehost::BasicSuite* basic = plugin_state().basic;
  if (basic == nullptr) throw kMissingSuite;
  if (basic->AcquireSuite(name, version, &suite_) != aehost::kNoError || suite_ == nullptr) throw kMissingSuite;
}

SuiteHolder::~SuiteHolder() { plugin_state().basic->ReleaseSuite(name_, version_); }
