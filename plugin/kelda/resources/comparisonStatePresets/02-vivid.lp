<?xml version="1.0" encoding="UTF-8"?>
<configuration>
  <filter name="ToneMappingFilter">
    <parameter name="depthRadioButtons" value="2" valueType="int"/>
    <parameter name="detailRadioButtons" value="2" valueType="int"/>
    <parameter name="dramaRadioButtons" value="2" valueType="int"/>
    <parameter name="strength" value="0.6" valueType="float"/>
    <parameter name="styleStrength" value="0.6" valueType="float"/>
    <parameter name="contrast" value="0.6" valueType="float"/>
    <parameter name="saturation" value="0.65" valueType="float"/>
    <parameter name="structureStrength" value="0.6" valueType="float"/>
  </filter>
  <group name="general">
    <key name="name" type="string" value="Vivid"/>
  </group>
</configuration>
