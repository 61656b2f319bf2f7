@echo off
echo Hello from the Xaru demo.
