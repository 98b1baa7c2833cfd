# The customer's updater file name: the runner is built under it, and the
# client starts "update/" followed by it. The main tree's tests check that it
# equals the customer configuration's name and build their probe under it.
set(UPDATER_EXE_NAME "seldra_update.exe")
