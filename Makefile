# The two commands of the README: `make run` and `make test`. Both install what is missing.
#   make test  builds everything in build/ (the test build: quick to compile) and runs every test.
#   make run   builds only the program and the stand-in backend, optimised, in build-release/.
#   make fuzz  builds the fuzz targets with clang in build-fuzz/ and runs each for FUZZ_SECONDS.
#   make sanitize  builds the Qt Quick tests with AddressSanitizer and UndefinedBehaviorSanitizer
#              in build-asan/ and runs them, leaks checked (SANITIZE_TESTS=tst_e2e_qml: the walks
#              and the end-to-end tests only). Run by hand, not in CI (README).
# Each folder is configured once; after that ninja itself re-runs CMake when a CMakeLists.txt
# changed or a file was added to a globbed folder.
BUILD ?= build
RUN_BUILD ?= build-release
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300
SANITIZE_BUILD ?= build-asan
SANITIZE_TESTS ?= _qml$$
JOBS ?= $(shell nproc)
# Tests mostly wait (timers, local servers), so twice as many run at once as there are build jobs.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))

.PHONY: run test build deps fuzz sanitize

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	@cmake -S . -B $(BUILD) -G Ninja -Wno-dev >/dev/null

$(RUN_BUILD)/build.ninja: | deps
	@cmake -S . -B $(RUN_BUILD) -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQUENMORA_BUILD_TESTS=OFF -DQUENMORA_BUILD_BENCH=OFF >/dev/null

$(FUZZ_BUILD)/build.ninja: | deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -Wno-dev -DQUENMORA_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
	  -DQUENMORA_BUILD_TESTS=OFF -DQUENMORA_BUILD_BENCH=OFF >/dev/null

build: deps $(BUILD)/build.ninja
	@cmake --build $(BUILD) -j $(JOBS)

# The program and the sanitizer build come from the compiler the tests use (clang): a folder an
# older make configured with g++ is configured again, unless CXX chooses the compiler.
define clang_folder
	@if [ -z "$${CXX:-}" ] && grep -qs 'CMAKE_CXX_COMPILER_ID "GNU"' $(1)/CMakeFiles/*/CMakeCXXCompiler.cmake; then \
	  echo "$(1): configured with g++; configuring it again with clang"; rm -rf $(1); fi
endef

run: deps
	$(call clang_folder,$(RUN_BUILD))
	@$(MAKE) --no-print-directory $(RUN_BUILD)/build.ninja
	@cmake --build $(RUN_BUILD) -j $(JOBS) --target quenmora quenmora-backend
	@scripts/run-demo $(RUN_BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(TEST_JOBS)

$(SANITIZE_BUILD)/build.ninja: | deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -Wno-dev -DQUENMORA_SANITIZE=ON -DQUENMORA_BUILD_BENCH=OFF >/dev/null

fuzz: deps $(FUZZ_BUILD)/build.ninja
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

sanitize: deps
	$(call clang_folder,$(SANITIZE_BUILD))
	@$(MAKE) --no-print-directory $(SANITIZE_BUILD)/build.ninja
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target quenmora_quick_tests quenmora-backend
	@TEST_JOBS=$(TEST_JOBS) scripts/run-sanitized $(SANITIZE_BUILD) '$(SANITIZE_TESTS)'
