# Glyphmere: make run | make test | make deps | make bench | make stress-walks | make random-walks | make clean
SHELL := /bin/bash
JOBS ?= $(shell nproc)
# One test more than cores: a test that waits for its child, a window or a file leaves its core
# to the next.
TEST_JOBS ?= $(shell echo $$(($$(nproc) + 1)))
CMAKE_FLAGS ?=

.PHONY: deps run build test bench stress-walks random-walks clean

deps:
	@bash scripts/install-deps

build/release/build.ninja:
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLYPHMERE_TESTS=OFF $(CMAKE_FLAGS)

build: deps build/release/build.ninja
	cmake --build build/release --target glyphmere -j $(JOBS)

run: build
	./build/release/glyphmere

# The tests run optimized, with ASan and UBSan, and line tables for the sanitizers' reports. At
# -Og: the instrumented code (the larger part of the CI build) compiles in a seventh less time
# than at -O1, and -O1 in a sixth less than -O2; every access is still checked.
build/test/build.ninja:
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-Og -g1" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-Og -g1" \
	  -DGLYPHMERE_SANITIZE=ON $(CMAKE_FLAGS)

# On a fresh build ctest knows no run times yet: it starts from the committed ones, so that
# the longest tests start first instead of running on alone at the end.
COSTS := build/test/Testing/Temporary/CTestCostData.txt

test: deps build/test/build.ninja
	cmake --build build/test -j $(JOBS)
	@test -f $(COSTS) || { mkdir -p $(dir $(COSTS)) && cp tests/ctest-costs.txt $(COSTS); }
	cd build/test && ctest --output-on-failure -j $(TEST_JOBS)

build/bench/build.ninja:
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLYPHMERE_TESTS=OFF -DGLYPHMERE_BENCH=ON $(CMAKE_FLAGS)

bench: deps build/bench/build.ninja
	cmake --build build/bench -j $(JOBS)
	bash build/bench/bench/run-benchmarks

# Every road walk and journey of the sanitized test build, ten rounds on two busy cores (not in CI).
stress-walks: deps build/test/build.ninja
	STRESS_BUILD_JOBS=$(JOBS) bash scripts/stress-walks $(ROUNDS)

# Long rounds of the random walker over the sanitized test build (not in CI):
# make random-walks SEEDS=N STEPS=M
SEEDS ?= 5
STEPS ?= 40
random-walks: deps build/test/build.ninja
	cmake --build build/test -j $(JOBS)
	bash scripts/random-walks $(SEEDS) $(STEPS)

clean:
	rm -rf build
